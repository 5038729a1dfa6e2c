/*
 * Checks that a menu row too wide for the screen is drawn shortened with an ellipsis while its
 * shortcut stays. A wrapped common style records the text of each menu item as it is painted.
 */
#include "PreviewMenuStyle.h"

#include "QtPrinting.h"

#include <QCommonStyle>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <gtest/gtest.h>

namespace {

// Draws as Qt's common style does, and keeps the text of every menu row it is given.
class RowTextRecorder : public QCommonStyle {
public:
    explicit RowTextRecorder(QStringList& texts) : texts_(texts) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // Only menu item rows with text are recorded, so separators and empty rows do not shift
        // the indexes read later; drawing then goes on unchanged.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            element == CE_MenuItem && item && !item->text.isEmpty())
            texts_ << item->text;
        QCommonStyle::drawControl(element, option, painter, widget);
    }

private:
    QStringList& texts_;
};

TEST(PreviewMenuStyleTest, ARowTooWideForTheScreenIsCutWithItsShortcutKept) {
    QStringList drawn;
    PreviewMenuStyle style(new RowTextRecorder(drawn));
    QMenu menu;
    menu.setStyle(&style);
    const QString wide(400, u'W');
    menu.addAction(wide)->setShortcut(Qt::Key_1);
    menu.addAction(QStringLiteral("short"))->setShortcut(Qt::Key_2);

    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    // The check means something only if the full title is wider than the available screen width.
    ASSERT_GT(menu.fontMetrics().horizontalAdvance(wide), screenWidth);
    menu.resize(menu.sizeHint());
    EXPECT_LE(menu.width(), screenWidth);

    // grab() paints the menu offscreen, which runs drawControl for every row and fills drawn.
    menu.grab();
    ASSERT_EQ(drawn.size(), 2);
    // The long title ends in "…" and leaves room for its shortcut; the short one is untouched.
    const QStringList wideRow = drawn[0].split(u'\t');
    // The tab separates a row's title from its shortcut, so the cut row must still split into
    // exactly two parts.
    ASSERT_EQ(wideRow.size(), 2);
    EXPECT_TRUE(wideRow[0].endsWith(u'…')) << wideRow[0].toStdString();
    EXPECT_TRUE(wideRow[0].startsWith(QStringLiteral("WWWW")));
    EXPECT_LT(menu.fontMetrics().horizontalAdvance(wideRow[0]),
              menu.width() - menu.fontMetrics().horizontalAdvance(wideRow[1]));
    EXPECT_EQ(wideRow[1], QKeySequence(Qt::Key_1).toString(QKeySequence::NativeText));
    EXPECT_EQ(drawn[1], QStringLiteral("short\t2"));
}

} // namespace
