#include "MenuText.h"

#include "QtPrinting.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const QString family = QStringLiteral("👨‍👩‍👧"); // one character of five code points
const QString eAcute = QStringLiteral("e\u0301");            // one character of two code points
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

TEST(MenuToolTipTest, KeepsTheFirst1500CharactersWithoutEllipsis) {
    const QString text = QString(1499, u'a') + eAcute + family + QString(499, u'b');
    EXPECT_EQ(MenuText::toolTip(text), QString(1499, u'a') + eAcute);
    EXPECT_EQ(MenuText::toolTip(QStringLiteral("/tmp/one.txt\n/tmp/two.txt")),
              QStringLiteral("/tmp/one.txt\n/tmp/two.txt"));
}

TEST(MenuToolTipTest, ShowsMarkupAsTheTextItIs) {
    const QString markup = QStringLiteral("<b>bold</b> &  more\n<i>next</i>");
    const QString shown = MenuText::toolTip(markup);
    QTextDocument rendered;
    rendered.setHtml(shown);
    EXPECT_EQ(rendered.toPlainText(), markup);
}

TEST(MenuLabelTest, ShowsAmpersandsAndTabsAsText) {
    EXPECT_EQ(MenuText::label(QStringLiteral("Tom & Jerry\tok")),
              QStringLiteral("Tom && Jerry ok"));
    EXPECT_EQ(MenuText::label(QStringLiteral("plain")), QStringLiteral("plain"));
}

} // namespace
