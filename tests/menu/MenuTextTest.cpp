/*
 * Checks how MenuText shapes text. Titles are cut by whole characters, not code units, and get one
 * ellipsis. Tool tips keep at most 1500 characters and 6000 code units, with no ellipsis. Shown
 * tool tips wrap long lines at spaces within a readable width and keep every character, markup
 * included, as typed. Labels show ampersands and tabs as plain text.
 */
#include "MenuText.h"

#include "QtPrinting.h"

#include <QFontMetrics>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

const QString family = QStringLiteral("👨‍👩‍👧"); // one character of five code points
const QString eAcute = QStringLiteral("e\u0301");            // one character of two code points
// Thirty combining accents after "e" make one character of 31 UTF-16 units, so the code-unit
// bounds are reached with few characters.
const QString heavyLetter = QString(30, QChar(0x0301)).prepend(u'e'); // one of 31 code points

struct TitleCase {
    const char* name;
    QString title;
    qint64 length;
    QString shown;
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    PrintTo(c.title, out);
    *out << " at length " << c.length << " shows ";
    PrintTo(c.shown, out);
}

class MenuTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(MenuTitleTest, CutsAfterLengthCharactersAndAddsOneEllipsis) {
    EXPECT_EQ(MenuText::title(GetParam().title, GetParam().length), GetParam().shown);
}

// A length equal to the text leaves it whole. A zero or negative length leaves only the ellipsis,
// unless the text is empty. Counting is by whole character, so neither the family emoji nor "e"
// with its accent is split. For the heavy letter, 132 times 31 is 4092 units and a 133rd letter
// would need 4123, over 4096, so 132 letters stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuTitleTest,
    testing::Values(
        TitleCase{"exactlyTheLengthStaysWhole", QString(60, u'a'), 60, QString(60, u'a')},
        TitleCase{"oneOverIsCut", QString(61, u'a'), 60, QString(60, u'a') + u'…'},
        TitleCase{"shorterStaysWhole", QStringLiteral("abc"), 60, QStringLiteral("abc")},
        TitleCase{"zeroLeavesTheEllipsis", QStringLiteral("abc"), 0, QStringLiteral("…")},
        TitleCase{"emptyStaysEmptyAtZero", QString(), 0, QString()},
        TitleCase{"negativeCutsLikeZero", QStringLiteral("abc"), -5, QStringLiteral("…")},
        TitleCase{"emojiIsNeverSplit", family + family + family, 2, family + family + u'…'},
        TitleCase{"combiningMarkStaysWithItsLetter", eAcute + eAcute + QStringLiteral("x"), 1,
                  eAcute + u'…'},
        TitleCase{"codeUnitsDoNotCount", family + eAcute, 2, family + eAcute},
        // 132 of these letters of 31 code units each fill 4092 of the 4096 units a title may
        // take.
        TitleCase{"longInCodeUnitsIsCutAtWholeCharacters", heavyLetter.repeated(200), 200,
                  heavyLetter.repeated(132) + u'…'},
        TitleCase{"oneCharacterOfAMegabyteShowsTheEllipsis",
                  QString(500'000, QChar(0x0301)).prepend(u'a'), 60, QStringLiteral("…")}),
    [](const auto& info) { return std::string(info.param.name); });

// The text of a tool tip with the line feeds of its wrapping taken out.
QString unwrapped(const QString& tip) {
    return QString(tip).remove(u'\n');
}

// 1499 letters plus eAcute make exactly 1500 characters, so the emoji after them is dropped with
// no ellipsis added. Line feeds already in the text survive.
TEST(MenuToolTipTest, KeepsTheFirst1500CharactersWithoutEllipsis) {
    const QString text = QString(1499, u'a') + eAcute + family + QString(499, u'b');
    EXPECT_EQ(MenuText::toolTip(text), QString(1499, u'a') + eAcute);
    EXPECT_EQ(MenuText::toolTip(QStringLiteral("/tmp/one.txt\n/tmp/two.txt")),
              QStringLiteral("/tmp/one.txt\n/tmp/two.txt"));
    // No more than 6000 code units either: 193 letters of 31 units, whole.
    EXPECT_EQ(MenuText::toolTip(heavyLetter.repeated(1500)), heavyLetter.repeated(193));
    // A single character of 500001 units cannot be kept whole within 6000 units, so nothing of it
    // is kept.
    EXPECT_TRUE(MenuText::toolTip(QString(500'000, QChar(0x0301)).prepend(u'a')).isEmpty());
}

TEST(MenuToolTipTest, LongLinesWrapToAReadableWidthAndNothingElseChanges) {
    // Widths are measured in the tool tip font, and the line width must fall between 40 and 100
    // average characters.
    const QFontMetrics metrics(QToolTip::font());
    const int width = MenuText::toolTipLineWidth();
    EXPECT_GE(width, 40 * metrics.averageCharWidth());
    EXPECT_LE(width, 100 * metrics.averageCharWidth());
    const QString words =
        QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. ");
    // Each shorter than 1500 characters, so wrapping is all that changes them.
    const struct {
        const char* name;
        QString text;
        bool breaksBetweenWords;
    } cases[] = {
        {"prose", words.repeated(25), true},
        {"paragraphs keep their own breaks", words.repeated(5) + "\n\n" + words.repeated(5), true},
        {"one long word", QString(1500, u'x'), false},
        {"ideographs", QStringLiteral("剪贴板历史记录管理器").repeated(30), false},
        {"short lines stay", QStringLiteral("one\ntwo"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tip = MenuText::shownToolTip(c.text);
        EXPECT_EQ(unwrapped(tip), unwrapped(c.text));
        const QStringList lines = tip.split(u'\n');
        // This is the lower bound on the line count: the first paragraph's advance divided by the
        // line width, plus one. A paragraph 3.5 widths wide must give at least 4 lines.
        const qsizetype shortestPossible =
            metrics.horizontalAdvance(c.text.split(u'\n').first()) / width + 1;
        // An empty first line stands for a count of one, whatever follows it.
        EXPECT_GE(lines.first().isEmpty() ? 1 : lines.size(), shortestPossible);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString line = lines[i];
            // Spaces left at the end of a wrapped line are chopped before measuring, so they do
            // not count against the width.
            while (line.endsWith(u' '))
                line.chop(1);
            EXPECT_LE(metrics.horizontalAdvance(line), width) << i;
            // A line that stops short of its paragraph's end, at a space, never inside a word.
            const bool wrappedHere = i + 1 < lines.size() && !lines[i + 1].isEmpty() &&
                                     !c.text.contains(lines[i] + u'\n');
            // Only cases of spaced words must wrap on a space; a single long word and a run of
            // ideographs have no space to break at.
            if (c.breaksBetweenWords && wrappedHere) {
                EXPECT_TRUE(lines[i].endsWith(u' ')) << lines[i].toStdString();
            }
        }
    }
    EXPECT_EQ(MenuText::shownToolTip(QStringLiteral("one\ntwo")), QStringLiteral("one\ntwo"));
}

// Rendered back with setHtml, the shown tip must read as the literal input, with its tags, its
// ampersand and its double space.
TEST(MenuToolTipTest, ShowsMarkupAsTheTextItIs) {
    const QString markup = QStringLiteral("<b>bold</b> &  more\n<i>next</i>");
    const QString shown = MenuText::shownToolTip(markup);
    QTextDocument rendered;
    rendered.setHtml(shown);
    EXPECT_EQ(rendered.toPlainText(), markup);

    // Wrapped as well when long, each line still as it was typed.
    const QString longMarkup = QStringLiteral("<p>paragraph &amp; <b>bold</b></p> ").repeated(30);
    rendered.setHtml(MenuText::shownToolTip(longMarkup));
    const QStringList lines = rendered.toPlainText().split(u'\n');
    EXPECT_GT(lines.size(), 1);
    // Joining the rendered lines without separators gives the input back, so wrapping only
    // inserted breaks. Each trimmed line must still fit the width.
    EXPECT_EQ(lines.join(QString()), longMarkup);
    const QFontMetrics metrics(QToolTip::font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), MenuText::toolTipLineWidth());
}

// A single "&" must come out doubled so that it is not read as a mnemonic, and a tab must come out
// as a space so that it is not read as the shortcut column.
TEST(MenuLabelTest, ShowsAmpersandsAndTabsAsText) {
    EXPECT_EQ(MenuText::label(QStringLiteral("Tom & Jerry\tok")),
              QStringLiteral("Tom && Jerry ok"));
    EXPECT_EQ(MenuText::label(QStringLiteral("plain")), QStringLiteral("plain"));
}

} // namespace
