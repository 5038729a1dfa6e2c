#include "MenuText.h"

#include "GraphemeText.h"

#include <QTextDocument>

#include <algorithm>

namespace {
constexpr qsizetype toolTipLength = 1500;
// Room for 1500 characters of four code units each, an emoji with its skin tone among them.
constexpr qsizetype toolTipCodeUnits = 4 * toolTipLength;
const QString ellipsis = QStringLiteral("…");
} // namespace

QString MenuText::title(const QString& title, qint64 length) {
    const QString kept =
        GraphemeText::prefix(title, std::max<qint64>(length, 0), GraphemeText::titleCodeUnits);
    return kept.size() == title.size() ? title : kept + ellipsis;
}

QString MenuText::toolTip(const QString& text) {
    const QString shown = GraphemeText::prefix(text, toolTipLength, toolTipCodeUnits);
    return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpacePre) : shown;
}

QString MenuText::label(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return shown;
}
