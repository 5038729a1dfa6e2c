#pragma once

#include <QWidget>

class QLabel;

// What a pane shows while it has nothing to show: a large icon above a short title, both centred.
class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    EmptyStateView(const QIcon& icon, const QString& title, QWidget* parent = nullptr);

    QString title() const;
    const QIcon& icon() const { return icon_; }

private:
    QIcon icon_;
    QLabel* title_;
};
