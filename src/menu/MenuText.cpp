#include "MenuText.h"

#include "GraphemeText.h"

#include <QTextDocument>

#include <algorithm>

namespace {
const QString ellipsis = QStringLiteral("…");
} // namespace

QString MenuText::title(const QString& title, qint64 length) {
    const qsizetype kept = std::max<qint64>(length, 0);
    if (kept >= GraphemeText::count(title))
        return title;
    return GraphemeText::prefix(title, kept) + ellipsis;
}

QString MenuText::toolTip(const QString& text) {
    const QString shown = GraphemeText::prefix(text, toolTipLength);
    return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpacePre) : shown;
}

QString MenuText::label(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return shown;
}
