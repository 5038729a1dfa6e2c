#include "MenuText.h"

#include "GraphemeText.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace {
// Room for 1500 characters of four code units each, an emoji with its skin tone among them.
constexpr qsizetype toolTipCodeUnits = 4 * MenuText::toolTipLength;
// A line of a tool tip holds about as many characters as a line of a book.
constexpr int toolTipLineCharacters = 80;
const QString ellipsis = QStringLiteral("…");

// The text with a line feed wherever a line would pass the width: at the last break opportunity
// before it (a space, a hyphen), or inside a word that alone is wider. Nothing else changes, so
// taking the added line feeds out gives the text back.
QString wrapped(const QString& text, const QFont& font, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        const qsizetype linesBefore = lines.size();
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (lines.size() == linesBefore)
            lines << QString();
    }
    return lines.join(u'\n');
}
} // namespace

QString MenuText::title(const QString& title, qint64 length) {
    const QString kept =
        GraphemeText::prefix(title, std::max<qint64>(length, 0), GraphemeText::titleCodeUnits);
    return kept.size() == title.size() ? title : kept + ellipsis;
}

QString MenuText::toolTip(const QString& text) {
    return GraphemeText::prefix(text, toolTipLength, toolTipCodeUnits);
}

QString MenuText::shownToolTip(const QString& toolTip) {
    // Qt shows a plain-text tip on one line however long it is.
    const QString shown = wrapped(toolTip, QToolTip::font(), toolTipLineWidth());
    return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpacePre) : shown;
}

QString MenuText::label(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return shown;
}

int MenuText::toolTipLineWidth() {
    return toolTipLineCharacters * QFontMetrics(QToolTip::font()).averageCharWidth();
}
