#pragma once

#include <QStringList>
#include <QWidget>

class ApplicationPicker;
class QListWidget;

// The applications whose copies are never recorded, by identifier: the list the user edits,
// written whole to the settings after every change.
class ExcludedAppsList : public QWidget {
    Q_OBJECT
public:
    ExcludedAppsList(QStringList apps, ApplicationPicker& picker, QWidget* parent = nullptr);

    const QStringList& apps() const { return apps_; }

    // Removes every entry equal to the identifier.
    void remove(const QString& app);
    // Lets the user choose an application's desktop entry and adds its identifier, unless the
    // choice is cancelled, yields none or is listed already.
    void addApp();

private:
    void store();
    void showApps();
    QWidget* row(const QString& app);

    QStringList apps_;
    ApplicationPicker& picker_;
    QListWidget* list_;
};
