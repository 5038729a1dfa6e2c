/*
 * Checks where the form's trusted and untrusted shield icons and its remove icon come from. When
 * the icon theme has them they come from the theme; otherwise they are drawn, as a green and an
 * orange shield and a minus inside a circle.
 */
#include "FormSymbols.h"

#include "TestIconTheme.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The colour at the middle of the icon's left half: inside a shield, clear of its mark.
QColor body(const QIcon& icon) {
    return icon.pixmap(64, 64).toImage().pixelColor(22, 24);
}

} // namespace

TEST(FormSymbolsTest, ThemeIconsWhereTheThemeHasThem) {
    const TestIconTheme theme({"security-high", "security-low", "list-remove"});
    EXPECT_EQ(FormSymbols::trustedShield().name(), QStringLiteral("security-high"));
    EXPECT_EQ(FormSymbols::untrustedShield().name(), QStringLiteral("security-low"));
    EXPECT_EQ(FormSymbols::remove().name(), QStringLiteral("list-remove"));
}

TEST(FormSymbolsTest, DrawnGreenAndOrangeShieldsAndAMinusWhereItHasNot) {
    const TestIconTheme theme({});
    const QColor trusted = body(FormSymbols::trustedShield());
    const QColor untrusted = body(FormSymbols::untrustedShield());
    // Green here means the green channel is over twice the red, e.g. green 160 against red 70
    // passes.
    EXPECT_GT(trusted.green(), 2 * trusted.red()) << "not green";
    EXPECT_GT(untrusted.red(), 200);
    EXPECT_TRUE(untrusted.green() > 100 && untrusted.green() < 200 && untrusted.blue() < 60)
        << "not orange";
    EXPECT_FALSE(FormSymbols::remove().isNull());
    // The point (6, 32) is near the left edge at mid height, which is blank unless a circle round
    // the minus was painted.
    EXPECT_GT(FormSymbols::remove().pixmap(64, 64).toImage().pixelColor(6, 32).alpha(), 0)
        << "no circle drawn";
}
