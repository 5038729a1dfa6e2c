/*
 * Builds the search row's widget: a line edit named fieldName, preset to the given text and inset
 * 12 pixels in a fixed strip.
 */
#include "SearchRow.h"

#include <QLineEdit>

SearchRow::SearchRow(const QString& text, QObject* parent) : QWidgetAction(parent) {
    auto* strip = new QWidget;
    strip->setFixedSize(260, 30);
    field_ = new QLineEdit(strip);
    field_->setObjectName(fieldName);
    field_->setGeometry(12, 3, 236, 24);
    field_->setPlaceholderText(QStringLiteral("Поиск…"));
    field_->setText(text);
    setDefaultWidget(strip);
}
