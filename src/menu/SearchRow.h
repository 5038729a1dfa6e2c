#pragma once

#include <QWidgetAction>

class QLineEdit;

// The first row of the tray menu: a search field inset in a 260 by 30 strip.
class SearchRow : public QWidgetAction {
    Q_OBJECT
public:
    static inline const QString fieldName = QStringLiteral("searchField");

    SearchRow(const QString& text, QObject* parent);

    QLineEdit* field() const { return field_; }

private:
    QLineEdit* field_;
};
