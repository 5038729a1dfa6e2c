#include "GraphemeText.h"

#include "QtPrinting.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

const QString family = QStringLiteral("👨‍👩‍👧"); // one character of eight code units
const QString eAcute = QStringLiteral("e\u0301");            // one character of two code units
// An emoji modifier outside the basic plane: it belongs to the character before it.
const QString skinTone = QStringLiteral("\U0001F3FB");

// One letter carrying `marks` combining marks: one character of marks + 1 code units.
QString heavyLetter(qsizetype marks) {
    return QStringLiteral("a") + QString(marks, QChar(0x0301));
}

struct PrefixCase {
    const char* name;
    QString text;
    qsizetype characters;
    qsizetype codeUnits;
    QString kept;
};

void PrintTo(const PrefixCase& c, std::ostream* out) {
    PrintTo(c.text, out);
    *out << " within " << c.characters << " characters and " << c.codeUnits << " code units keeps ";
    PrintTo(c.kept, out);
}

class GraphemePrefixTest : public testing::TestWithParam<PrefixCase> {};

TEST_P(GraphemePrefixTest, KeepsWholeCharactersWithinBothBounds) {
    EXPECT_EQ(GraphemeText::prefix(GetParam().text, GetParam().characters, GetParam().codeUnits),
              GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphemePrefixTest,
    testing::Values(
        PrefixCase{"fitsBoth", QStringLiteral("abc"), 3, 3, QStringLiteral("abc")},
        PrefixCase{"emptyText", QString(), 5, 5, QString()},
        PrefixCase{"noCharacters", QStringLiteral("abc"), 0, 10, QString()},
        PrefixCase{"noCodeUnits", QStringLiteral("abc"), 10, 0, QString()},
        PrefixCase{"cutByCharacters", family + eAcute + QStringLiteral("x"), 2, 100,
                   family + eAcute},
        PrefixCase{"cutByCodeUnits", QStringLiteral("abcdef"), 10, 4, QStringLiteral("abcd")},
        PrefixCase{"codeUnitsNeverSplitACharacter", QStringLiteral("ab") + family, 10, 9,
                   QStringLiteral("ab")},
        PrefixCase{"characterEndingAtTheBound", QStringLiteral("ab") + family + QStringLiteral("c"),
                   10, 10, QStringLiteral("ab") + family},
        PrefixCase{"markJustPastTheBound", QStringLiteral("abc") + eAcute, 10, 4,
                   QStringLiteral("abc")},
        PrefixCase{"modifierOutsideTheBasicPlanePastTheBound",
                   QStringLiteral("abc") + skinTone + QStringLiteral("xyz"), 10, 3,
                   QStringLiteral("ab")},
        PrefixCase{"oneCharacterLongerThanTheBound", heavyLetter(5000) + QStringLiteral("b"), 10,
                   4096, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphemePrefixCostTest, AHugeTextCostsNoMoreThanItsBound) {
    // A megabyte in one character, and a megabyte of plain letters.
    const QString oneCharacter = heavyLetter(500'000);
    const QString letters(1'000'000, u'x');
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(GraphemeText::prefix(oneCharacter, 200, 4096).isEmpty());
        EXPECT_EQ(GraphemeText::prefix(letters, 5000, 4096).size(), 4096);
    }
    // Scanning the whole texts takes well over a second for these hundred rounds.
    EXPECT_LT(timer.elapsed(), 1000);
}

} // namespace
