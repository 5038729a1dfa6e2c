/*
 * Checks VersionComparison::compare over pairs of version texts, each in both orders, so a case
 * also proves that the swap gives the opposite result. The cases show the rules: runs of ASCII
 * digits compare as numbers of any length with leading zeros ignored, other characters by Unicode
 * code point, a digit run against another character by its first digit, and when one text ends
 * where the other goes on, the shorter comes first.
 */
#include "VersionComparison.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// A plain enum so the expected result fits in a case and compares with EXPECT_EQ.
enum class Order { before, same, after };

struct ComparisonCase {
    const char* name;
    QString left;
    QString right;
    Order order;
};

void PrintTo(const ComparisonCase& c, std::ostream* out) {
    PrintTo(c.left, out);
    *out << " against ";
    PrintTo(c.right, out);
}

// A weak ordering compares only against literal zero, hence the two tests.
Order orderOf(std::weak_ordering ordering) {
    if (ordering < 0)
        return Order::before;
    return ordering > 0 ? Order::after : Order::same;
}

Order reversed(Order order) {
    if (order == Order::before)
        return Order::after;
    return order == Order::after ? Order::before : Order::same;
}

class VersionComparisonTest : public testing::TestWithParam<ComparisonCase> {};

TEST_P(VersionComparisonTest, OrdersTheTextsAndTheirSwapTheOtherWay) {
    const ComparisonCase& c = GetParam();
    EXPECT_EQ(orderOf(VersionComparison::compare(c.left, c.right)), c.order);
    // The swapped call must give the mirror result; same stays same.
    EXPECT_EQ(orderOf(VersionComparison::compare(c.right, c.left)), reversed(c.order));
}

// By code point, 'B' is U+0042 and 'a' U+0061, so 1.0B comes first; '0' is U+0030 and '-' U+002D,
// so 1.0 follows 1.-; '9' is U+0039, below 'a', so even 1.999 precedes 1.a; U+FF11 follows '9'. In
// rc10 against rc9 the letters tie and 10 > 9 decides; 1.002 reads as 2, above 1. Twenty nines
// against 10 to the 20th both exceed 2 to the 64th. U+1F600 is stored as the units 0xD83D 0xDE00,
// below 0xFFFD, so comparing UTF-16 units would put it first.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionComparisonTest,
    testing::Values(
        ComparisonCase{"tenAfterNine", QStringLiteral("1.10"), QStringLiteral("1.9"), Order::after},
        ComparisonCase{"majorByValue", QStringLiteral("10.0"), QStringLiteral("9.9"), Order::after},
        ComparisonCase{"shorterBeforeTrailingZero", QStringLiteral("1.2"), QStringLiteral("1.2.0"),
                       Order::before},
        ComparisonCase{"lowerMinor", QStringLiteral("1.3"), QStringLiteral("1.4"), Order::before},
        ComparisonCase{"equalTexts", QStringLiteral("2.0.1"), QStringLiteral("2.0.1"), Order::same},
        ComparisonCase{"bothEmpty", QString(), QString(), Order::same},
        ComparisonCase{"emptyBeforeAnything", QString(), QStringLiteral("0"), Order::before},
        ComparisonCase{"zeroBeforeAFirstRelease", QStringLiteral("0"), QStringLiteral("0.1"),
                       Order::before},
        ComparisonCase{"lettersByCharacter", QStringLiteral("1.0b"), QStringLiteral("1.0a"),
                       Order::after},
        ComparisonCase{"capitalsBeforeSmallLetters", QStringLiteral("1.0B"), QStringLiteral("1.0a"),
                       Order::before},
        ComparisonCase{"numberAfterTheLetterPart", QStringLiteral("1.0-rc10"),
                       QStringLiteral("1.0-rc9"), Order::after},
        // Leading zeros do not count: the runs are the same number.
        ComparisonCase{"leadingZerosSameValue", QStringLiteral("1.02"), QStringLiteral("1.2"),
                       Order::same},
        ComparisonCase{"leadingZerosStillByValue", QStringLiteral("1.002"), QStringLiteral("1.1"),
                       Order::after},
        ComparisonCase{"allZeros", QStringLiteral("1.000"), QStringLiteral("1.0"), Order::same},
        // A digit run against another character compares by its first digit's code point.
        ComparisonCase{"digitBeforeLetter", QStringLiteral("1.0"), QStringLiteral("1.a"),
                       Order::before},
        ComparisonCase{"digitAfterHyphen", QStringLiteral("1.0"), QStringLiteral("1.-"),
                       Order::after},
        ComparisonCase{"longDigitRunAgainstLetter", QStringLiteral("1.999"), QStringLiteral("1.a"),
                       Order::before},
        // Digits of other scripts are plain characters: by value ٩ (9) would come before ١٠ (10).
        ComparisonCase{"arabicIndicDigitsByCharacter", QStringLiteral("1.\u0661\u0660"),
                       QStringLiteral("1.\u0669"), Order::before},
        ComparisonCase{"fullWidthDigitAfterAscii", QStringLiteral("\uFF11"), QStringLiteral("9"),
                       Order::after},
        // Numbers beyond 64 bits still compare by value.
        ComparisonCase{"numbersOfAnyLength", QStringLiteral("1.99999999999999999999"),
                       QStringLiteral("1.100000000000000000000"), Order::before},
        // Characters outside the basic plane compare by code point, not by UTF-16 unit.
        ComparisonCase{"codePointsNotUtf16Units", QStringLiteral("1a\U0001F600"),
                       QStringLiteral("1a\uFFFD"), Order::after}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
