/*
 * Checks how SymbolIcon picks an icon for each symbol. With a TestIconTheme that has the named
 * icons, it returns those theme icons by name. With an empty theme, it falls back to drawn icons,
 * whose colours are sampled from 64-pixel renderings. Each theme object lives for its test's
 * scope.
 */
#include "SymbolIcon.h"

#include "TestIconTheme.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using Symbol = SymbolIcon::Symbol;

// The colour at the middle of the icon's left half: inside a shield, clear of its mark.
QColor body(const QIcon& icon) {
    return icon.pixmap(64, 64).toImage().pixelColor(22, 24);
}

} // namespace

TEST(SymbolIconTest, ThemeIconsWhereTheThemeHasThem) {
    const TestIconTheme theme({"security-high", "security-low", "list-remove"});
    EXPECT_EQ(SymbolIcon::icon(Symbol::trustedShield).name(), QStringLiteral("security-high"));
    EXPECT_EQ(SymbolIcon::icon(Symbol::untrustedShield).name(), QStringLiteral("security-low"));
    EXPECT_EQ(SymbolIcon::icon(Symbol::removeRow).name(), QStringLiteral("list-remove"));
}

TEST(SymbolIconTest, DrawnGreenAndOrangeShieldsAndAMinusWhereItHasNot) {
    const TestIconTheme theme({});
    const QColor trusted = body(SymbolIcon::icon(Symbol::trustedShield));
    const QColor untrusted = body(SymbolIcon::icon(Symbol::untrustedShield));
    // The colours are checked against loose ranges, not exact values. Green more than twice red
    // counts as green; red above 200 with green between 100 and 200 and blue under 60 counts as
    // orange.
    EXPECT_GT(trusted.green(), 2 * trusted.red()) << "not green";
    EXPECT_GT(untrusted.red(), 200);
    EXPECT_TRUE(untrusted.green() > 100 && untrusted.green() < 200 && untrusted.blue() < 60)
        << "not orange";
    EXPECT_FALSE(SymbolIcon::icon(Symbol::removeRow).isNull());
    // Pixel (6, 32) lies near the left edge at mid-height, so a non-zero alpha there shows that a
    // drawn shape reaches that far.
    EXPECT_GT(
        SymbolIcon::icon(Symbol::removeRow).pixmap(64, 64).toImage().pixelColor(6, 32).alpha(), 0)
        << "no circle drawn";
}
