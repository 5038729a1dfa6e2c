/*
 * Drives the status-bar controller's menus end to end, against the shared store, the settings and
 * the fake pasteboard and input. Tests fill the store, open the menu at the pointer, and read it
 * back through describe and layout, which flatten each action into one comparable line. The
 * history lies between the two separators under the search row, and historyItems relies on that;
 * snippet folders and the fixed commands follow. Keys go in through QTest, and pastes are seen
 * only as writes to the fake pasteboard.
 */
#include "StatusBarController.h"

#include "FakePasteboard.h"
#include "FakeSyntheticInput.h"
#include "MenuText.h"
#include "QtPrinting.h"
#include "SearchRow.h"
#include "Settings.h"
#include "SnippetsEditorView.h"
#include "SnippetsEditorWindowController.h"
#include "StatementLog.h"
#include "StatusItemIcon.h"
#include "Storage.h"
#include "StorageTestAccess.h"
#include "TestIconTheme.h"
#include "TestImages.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

// describe prints these strings in place of a separator and the search row's widget action, so
// expected layouts can be written as plain string lists.
const QString separator = QStringLiteral("—");
const QString searchRow = QStringLiteral("[search]");
// This is the fixed tail of the main menu as describe prints it, with shortcuts in brackets; tests
// compare it after the history and the snippets.
const QStringList commands = {QStringLiteral("Очистить историю"),
                              QStringLiteral("Редактор сниппетов… [Ctrl+B]"),
                              QStringLiteral("Настройки… [Ctrl+,]"),
                              QStringLiteral("Проверить обновления…"),
                              separator,
                              QStringLiteral("Выйти из Korvela [Ctrl+Q]")};
// The item offering to allow automatic pasting, expected only while the fake input reports itself
// untrusted.
const QString allowPasting = QStringLiteral("Разрешить автовставку…");

// One line per item: its text, its shortcut in brackets, ">" for a submenu, parentheses when
// disabled.
QString describe(const QAction* item) {
    // Separators and the search row are checked before the text is read. A disabled item gets its
    // whole line, shortcut included, wrapped in parentheses.
    if (item->isSeparator())
        return separator;
    if (qobject_cast<const QWidgetAction*>(item))
        return searchRow;
    QString line = item->text();
    if (!item->shortcut().isEmpty())
        line += QStringLiteral(" [%1]").arg(item->shortcut().toString());
    if (item->menu())
        line += QStringLiteral(" >");
    return item->isEnabled() ? line : QStringLiteral("(%1)").arg(line);
}

QStringList layout(const QMenu* menu) {
    QStringList lines;
    for (const QAction* item : menu->actions())
        lines << describe(item);
    return lines;
}

// Compares the bare text exactly, so an item is found by its title without its shortcut; returns
// nullptr when nothing matches.
QAction* itemTitled(const QMenu* menu, const QString& text) {
    for (QAction* item : menu->actions())
        if (item->text() == text)
            return item;
    return nullptr;
}

// Leaves id and createdAt unset; addClip stamps the time before inserting.
ClipItem makeClip(ClipKind kind, const QString& title, std::optional<QString> text,
                  std::optional<QByteArray> data = std::nullopt,
                  std::optional<QByteArray> rtf = std::nullopt) {
    ClipItem clip;
    clip.kind = kind;
    clip.title = title;
    clip.text = std::move(text);
    clip.data = std::move(data);
    clip.rtf = std::move(rtf);
    return clip;
}

class StatusMenuTest : public testing::Test {
protected:
    // Every test starts from an empty history and no snippet folders, with a title length of 60
    // and previews on, whatever an earlier test left in the shared store and settings.
    void SetUp() override {
        Storage::shared().clearAll();
        for (const SnippetFolder& folder : Storage::shared().snippetFolders())
            Storage::shared().deleteFolder(*folder.id);
        Settings::setMenuTitleLength(60);
        Settings::setShowImagePreviews(true);
    }

    // Closes the menu so that it is not left open for the next test.
    void TearDown() override { menu()->hide(); }

    QMenu* menu() { return controller.menu(); }

    // Each clip is newer than the one added before it.
    qint64 addClip(ClipItem clip) {
        // The counter is static and shared by every test and fixture, so each clip is stamped one
        // second later than any added before it in the run. Newest-first order then follows
        // insertion order even within one wall-clock second.
        static int added = 0;
        clip.createdAt = QDateTime::currentDateTimeUtc().addSecs(++added);
        const std::optional<qint64> id = Storage::shared().insert(clip);
        EXPECT_TRUE(id.has_value());
        // A failed insert is reported as a test failure and -1 comes back, so the caller still
        // gets an id to carry on with.
        return id.value_or(-1);
    }

    qint64 addText(const QString& text, std::optional<QByteArray> rtf = std::nullopt) {
        return addClip(makeClip(ClipKind::text, text, text, std::nullopt, rtf));
    }

    qint64 addImage(const QByteArray& data) {
        return addClip(makeClip(ClipKind::image, QStringLiteral("Image"), std::nullopt, data));
    }

    qint64 addFolder(const QString& title, const QStringList& snippetTitles) {
        const qint64 folderID = Storage::shared().addFolder(title)->id.value();
        // Each snippet's content is its title followed by " content", which later tests compare
        // against.
        for (const QString& snippet : snippetTitles)
            Storage::shared().addSnippet(folderID, snippet, snippet + QStringLiteral(" content"));
        return folderID;
    }

    void openMenu() {
        // ASSERT_TRUE in this void helper only leaves the helper; the test goes on even if the
        // menu did not show.
        controller.popUpMenuAtCursor();
        ASSERT_TRUE(menu()->isVisible());
    }

    // The items between the separator under the search row and the next separator.
    QList<QAction*> historyItems() {
        QList<QAction*> items;
        // mid(2) skips the search row and the separator below it, and the history ends at the next
        // separator. The placeholder for an empty history or for no match therefore counts as a
        // history item.
        for (QAction* item : menu()->actions().mid(2)) {
            if (item->isSeparator())
                break;
            items << item;
        }
        return items;
    }

    QStringList historyTitles() {
        QStringList titles;
        for (const QAction* item : historyItems())
            titles << describe(item);
        return titles;
    }

    QLineEdit* searchField() { return menu()->findChild<QLineEdit*>(SearchRow::fieldName); }

    // How many statements the action runs on the store that read whole history rows, image
    // bytes included.
    static int wholeRowReads(const std::function<void()>& action) {
        // The store's raw sqlite3 handle lets StatementLog record every statement run during the
        // action. Only statements beginning with a whole-row select from "clip" are counted.
        sqlite3* db = StorageTestAccess::inDatabase(
            Storage::shared(), [](DatabaseConnection& connection) { return connection.handle(); });
        const StatementLog log(db);
        action();
        return int(log.statements().filter(QRegularExpression(R"(^SELECT \* FROM "clip")")).size());
    }

    // Members are built in declaration order, so both fakes exist before the controller is
    // constructed and are destroyed after it.
    FakeSyntheticInput input;
    FakePasteboard pasteboard;
    StatusBarController controller;
};

// An empty history still has separators on both sides, with a disabled placeholder between them,
// and the commands follow at once since there are no folders.
TEST_F(StatusMenuTest, EmptyHistoryShowsOnePlaceholderBetweenTheSeparators) {
    openMenu();
    EXPECT_EQ(layout(menu()),
              QStringList({searchRow, separator, QStringLiteral("(История пуста)"), separator}) +
                  commands);
}

TEST_F(StatusMenuTest, SearchRowIsAnUnfocusedFieldInsetInAStrip) {
    openMenu();
    QLineEdit* field = searchField();
    ASSERT_NE(field, nullptr);
    // The strip is 260 by 30 and the field is inset 12 on each side and 3 above and below: 260 −
    // 24 = 236 wide and 30 − 6 = 24 high.
    EXPECT_EQ(field->parentWidget()->size(), QSize(260, 30));
    EXPECT_EQ(field->geometry(), QRect(12, 3, 236, 24));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Поиск…"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->hasFocus());
}

// Of 42 clips only the 40 newest show, clip 42 down to clip 3. The first ten get digits 1 to 9 and
// then 0, and from the eleventh on there is none.
TEST_F(StatusMenuTest, NewestFortyEntriesWithDigitShortcutsOnTheFirstTen) {
    for (int i = 1; i <= 42; ++i)
        addText(QStringLiteral("clip %1").arg(i));
    openMenu();
    const QStringList titles = historyTitles();
    ASSERT_EQ(titles.size(), 40);
    EXPECT_EQ(titles.mid(0, 12),
              QStringList({"clip 42 [1]", "clip 41 [2]", "clip 40 [3]", "clip 39 [4]",
                           "clip 38 [5]", "clip 37 [6]", "clip 36 [7]", "clip 35 [8]",
                           "clip 34 [9]", "clip 33 [0]", "clip 32", "clip 31"}));
    EXPECT_EQ(titles.last(), QStringLiteral("clip 3"));
}

// Length 11 keeps "Tom & Jerry" whole, with the ampersand doubled, and adds the ellipsis. A
// negative length leaves the ellipsis alone, and 200 cuts nothing. The setting is read at each
// opening, hence the hide and reopen between changes.
TEST_F(StatusMenuTest, TitlesAreCutToTheLengthSetWhenTheMenuOpens) {
    addText(QStringLiteral("Tom & Jerry forever"));
    Settings::setMenuTitleLength(11);
    openMenu();
    EXPECT_EQ(historyTitles(), QStringList({"Tom && Jerry… [1]"}));

    menu()->hide();
    Settings::setMenuTitleLength(-3);
    openMenu();
    EXPECT_EQ(historyTitles(), QStringList({"… [1]"}));

    menu()->hide();
    Settings::setMenuTitleLength(200);
    openMenu();
    EXPECT_EQ(historyTitles(), QStringList({"Tom && Jerry forever [1]"}));
}

TEST_F(StatusMenuTest, EachKindHasItsIcon) {
    TestIconTheme theme({"text-x-generic", "image-x-generic"});
    addText(QStringLiteral("words"));
    addClip(makeClip(ClipKind::file, QStringLiteral("one.txt"), QStringLiteral("/tmp/one.txt")));
    addImage(QByteArray("not an image"));
    addImage(TestImages::encoded(TestImages::pattern({600, 600}), "PNG"));
    addImage(TestImages::encoded(TestImages::pattern({30, 20}), "PNG"));
    addImage(TestImages::encoded(TestImages::pattern({120, 30}), "PNG"));

    openMenu();
    // Items come newest first, so the three decodable images lead: 120x30 is previewed at 60x15,
    // 30x20 at its own size and 600x600 at 60x60. Undecodable bytes get the theme's image icon,
    // the file entry the generic text icon, and plain text no icon.
    QList<QAction*> items = historyItems();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0]->icon().availableSizes(), QList<QSize>({{60, 15}}));
    EXPECT_EQ(items[1]->icon().availableSizes(), QList<QSize>({{30, 20}}));
    EXPECT_EQ(items[2]->icon().availableSizes(), QList<QSize>({{60, 60}}));
    EXPECT_EQ(items[3]->icon().name(), QStringLiteral("image-x-generic"));
    EXPECT_EQ(items[4]->icon().name(), QStringLiteral("text-x-generic"));
    EXPECT_TRUE(items[5]->icon().isNull());

    menu()->hide();
    // With previews off, every image entry falls back to the theme icon, whether its bytes decode
    // or not.
    Settings::setShowImagePreviews(false);
    openMenu();
    items = historyItems();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(items[i]->icon().name(), QStringLiteral("image-x-generic")) << i;
}

TEST_F(StatusMenuTest, PreviewsAreShownAtTheirOwnSize) {
    TestIconTheme theme({"text-x-generic"});
    addText(QStringLiteral("words"));
    addClip(makeClip(ClipKind::file, QStringLiteral("one.txt"), QStringLiteral("/tmp/one.txt")));
    addImage(TestImages::encoded(TestImages::pattern({120, 30}), "PNG"));
    addImage(TestImages::encoded(TestImages::pattern({600, 600}), "PNG"));

    openMenu();
    const QList<QAction*> items = historyItems();
    ASSERT_EQ(items.size(), 4);
    // Newest first, the items are the 600x600 image, the 120x30 image, the file and the text. The
    // 60-pixel preview's row is at least 60 high and the 15-pixel one between 15 and 60. The two
    // rows without pictures match each other and stay under 30.
    const auto rowHeight = [&](int i) { return menu()->actionGeometry(items[i]).height(); };
    EXPECT_GE(rowHeight(0), 60);
    EXPECT_LT(rowHeight(1), 60);
    EXPECT_GE(rowHeight(1), 15);
    EXPECT_EQ(rowHeight(2), rowHeight(3));
    EXPECT_LT(rowHeight(2), 30);
    // Every title starts after the widest picture.
    QStyleOptionMenuItem preview;
    preview.icon = items[0]->icon();
    // Asked with the preview row's option or with none, the style gives 60, so rows without a
    // picture keep the same icon column.
    EXPECT_EQ(menu()->style()->pixelMetric(QStyle::PM_SmallIconSize, &preview, menu()), 60);
    EXPECT_EQ(menu()->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu()), 60);
}

TEST_F(StatusMenuTest, ImageBytesAreReadOnlyForPreviewsNotKeptYet) {
    addText(QStringLiteral("words"));
    addImage(TestImages::encoded(TestImages::pattern({120, 30}), "PNG"));
    addImage(TestImages::encoded(TestImages::pattern({30, 20}), "PNG"));
    const auto openAndClose = [this] {
        openMenu();
        menu()->hide();
    };
    const auto searchImages = [this] {
        openMenu();
        searchField()->setText(QStringLiteral("Im"));
        menu()->hide();
    };
    // In turn on one controller: with previews off nothing is kept, so a later first opening
    // with previews on still has both to read.
    const struct {
        const char* name;
        bool previews;
        std::function<void()> action;
        int imageReads;
    } cases[] = {
        {"previews off", false, openAndClose, 0},
        {"first opening", true, openAndClose, 2},
        {"reopening", true, openAndClose, 0},
        {"search keystroke", true, searchImages, 0},
    };
    // The cases run in order on one controller, each counted around its own action alone, with the
    // preview setting changed just before.
    for (const auto& c : cases) {
        Settings::setShowImagePreviews(c.previews);
        EXPECT_EQ(wholeRowReads(c.action), c.imageReads) << c.name;
    }
    // After all the cases the newest image still shows its own 30x20 preview, so the kept previews
    // were not lost or mixed up.
    openMenu();
    EXPECT_EQ(historyItems()[0]->icon().availableSizes(), QList<QSize>({{30, 20}}));
}

// What the menu shows when the pointer rests on the item and a tool tip is asked for: the tip's
// text, or nothing.
std::optional<QString> toolTipShown(QMenu* menu, QAction* item) {
    // A hidden tip stays up a moment; a new one would then only take over its text.
    QToolTip::hideText();
    // qWaitFor runs events for up to its default five seconds. A tip that is still up after that
    // is reported as a string no comparison will match.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("[the previous tip did not go]");
    const QPoint at = menu->actionGeometry(item).center();
    // The help event carries the row's center in menu and in global coordinates and is sent
    // synchronously; the tip's visibility is read straight after.
    QHelpEvent ask(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &ask);
    if (!QToolTip::isVisible())
        return std::nullopt;
    return QToolTip::text();
}

const QWidget* visibleToolTip() {
    // The tip label is found by its class name among top-level widgets; nullptr comes back when
    // none is visible.
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    return nullptr;
}

TEST_F(StatusMenuTest, ToolTipsShowTheTextCutTo1500CharactersWrapped) {
    const QString longText = QString(1500, u'a') + QString(500, u'b');
    const QString markup = QStringLiteral("<b>bold</b> & more");
    addClip(makeClip(ClipKind::text, QStringLiteral("markup"), markup));
    addClip(makeClip(ClipKind::text, QStringLiteral("long"), longText));
    addClip(makeClip(ClipKind::file, QStringLiteral("one.txt, two.txt"),
                     QStringLiteral("/tmp/one.txt\n/tmp/two.txt")));
    addImage(TestImages::encoded(TestImages::pattern({30, 20}), "PNG"));

    openMenu();
    EXPECT_TRUE(menu()->toolTipsVisible());
    // Newest first, the items are the image, the file entry, the long text and the markup, and the
    // indexes below rely on that order.
    const QList<QAction*> items = historyItems();
    ASSERT_EQ(items.size(), 4);
    // The item keeps the cut text; the lines are laid out when its tip is shown.
    EXPECT_EQ(items[2]->toolTip(), QString(1500, u'a'));

    // An image entry has no text and so no tip; an action without a tool tip of its own would
    // report its title.
    EXPECT_EQ(toolTipShown(menu(), items[0]), std::nullopt);
    EXPECT_EQ(toolTipShown(menu(), items[1]), QStringLiteral("/tmp/one.txt\n/tmp/two.txt"));
    const std::optional<QString> markupTip = toolTipShown(menu(), items[3]);
    ASSERT_TRUE(markupTip.has_value());
    QTextDocument rendered;
    rendered.setHtml(*markupTip);
    EXPECT_EQ(rendered.toPlainText(), markup);

    const std::optional<QString> longTip = toolTipShown(menu(), items[2]);
    ASSERT_TRUE(longTip.has_value());
    // With the line feeds removed, the tip is exactly the first 1500 letters; more than ten line
    // feeds show that it was wrapped.
    EXPECT_EQ(QString(*longTip).remove(u'\n'), QString(1500, u'a'));
    EXPECT_GT(longTip->count(u'\n'), 10);
    // Shown, the tip is as wide as its longest line, not as the whole text.
    const QWidget* tip = visibleToolTip();
    ASSERT_NE(tip, nullptr);
    // The 40 pixels above the line width allow for the tip's own margins.
    EXPECT_LE(tip->width(), MenuText::toolTipLineWidth() + 40);
    EXPECT_GT(tip->height(), 10 * QFontMetrics(QToolTip::font()).height());
    QToolTip::hideText();
}

TEST_F(StatusMenuTest, SnippetToolTipsAreShownWrappedAndAnEmptyOneNotAtAll) {
    const qint64 folder = Storage::shared().addFolder(QStringLiteral("F"))->id.value();
    const QString words = QStringLiteral("Съешь же ещё этих мягких французских булок. ");
    Storage::shared().addSnippet(folder, QStringLiteral("long"), words.repeated(30));
    Storage::shared().addSnippet(folder, QStringLiteral("empty"), QString());

    openMenu();
    QMenu* snippets = itemTitled(menu(), QStringLiteral("F"))->menu();
    ASSERT_NE(snippets, nullptr);
    // The submenu is popped up beside the main menu so that its rows have geometry to aim the help
    // event at.
    snippets->popup(menu()->geometry().topRight());
    ASSERT_EQ(snippets->actions().size(), 2);

    const std::optional<QString> longTip = toolTipShown(snippets, snippets->actions()[0]);
    ASSERT_TRUE(longTip.has_value());
    EXPECT_EQ(QString(*longTip).remove(u'\n'), words.repeated(30));
    EXPECT_GT(longTip->count(u'\n'), 2);
    // Its tip is empty, so nothing is shown, not the snippet's title.
    EXPECT_EQ(toolTipShown(snippets, snippets->actions()[1]), std::nullopt);
    snippets->hide();
}

// --- Size and place of the open menu ----------------------------------------------------------

// A history far taller than the offscreen screen: forty previews of 60 pixels, and titles of 200
// wide letters (wider than the screen) on every other entry.
class LongMenuTest : public StatusMenuTest {
protected:
    // Restores the pointer after the base TearDown has closed the menu.
    void TearDown() override {
        StatusMenuTest::TearDown();
        // The tests move the pointer; the others open their menus where it was.
        QCursor::setPos(pointerBefore);
    }

    void SetUp() override {
        StatusMenuTest::SetUp();
        // The offscreen platform draws a frame round windows that have one; on the desktop a
        // menu has none.
        menu()->setWindowFlag(Qt::FramelessWindowHint);
        // Length 200 keeps the 200-letter titles whole, so every other row is wider than the
        // screen.
        Settings::setMenuTitleLength(200);
        const QByteArray picture = TestImages::encoded(TestImages::pattern({600, 600}), "PNG");
        // Twenty images at even i and twenty texts at odd i: all 40 fit in the history.
        for (int i = 0; i < 40; ++i) {
            if (i % 2)
                addText(QString(200, u'W') + QString::number(i));
            else
                addClip(makeClip(ClipKind::image, QStringLiteral("Image %1").arg(i), std::nullopt,
                                 picture));
        }
    }

    static QRect screenRect() { return QGuiApplication::primaryScreen()->geometry(); }

    // Read when the fixture is constructed, before SetUp, so it holds the pointer position the
    // test found.
    const QPoint pointerBefore = QCursor::pos();

    // One column, whole on the screen, and the last command reached from the keyboard: Up
    // highlights it and scrolls it into view.
    void expectWholeOnScreenWithTheCommandsReachable() {
        // Every item starts at the same left edge.
        for (QAction* item : menu()->actions()) {
            // Separators are left out of the comparison. Every other item, commands included, must
            // share the first history entry's left edge, so no second column appears.
            if (!item->isSeparator()) {
                EXPECT_EQ(menu()->actionGeometry(item).left(),
                          menu()->actionGeometry(historyItems().first()).left())
                    << item->text().left(20).toStdString();
            }
        }
        EXPECT_TRUE(screenRect().contains(menu()->geometry()))
            << testing::PrintToString(menu()->geometry()) << " on "
            << testing::PrintToString(screenRect());
        QAction* quit = itemTitled(menu(), QStringLiteral("Выйти из Korvela"));
        ASSERT_NE(quit, nullptr);
        // From nothing highlighted, and round from the top.
        for (QAction* from : {static_cast<QAction*>(nullptr), historyItems().first()}) {
            // From no highlight one Up must reach the last command, while from the first entry two
            // presses are made before the same is expected.
            menu()->setActiveAction(from);
            QTest::keyClick(menu(), Qt::Key_Up);
            if (from)
                QTest::keyClick(menu(), Qt::Key_Up);
            EXPECT_EQ(menu()->activeAction(), quit);
            const QRect shown = menu()->actionGeometry(quit);
            // Lying inside the menu's own height means the menu scrolled the command into view
            // rather than leaving it past the edge.
            EXPECT_TRUE(shown.top() >= 0 && shown.bottom() < menu()->height())
                << testing::PrintToString(shown) << " in "
                << testing::PrintToString(menu()->rect());
            EXPECT_LE(shown.width(), menu()->width());
        }
    }
};

TEST_F(LongMenuTest, IsOneColumnThatScrollsWithinTheScreen) {
    // The menu opens at the screen's center, near its bottom-right corner and at its top-left, so
    // placement is tried where it must move up or left and where there is no room above.
    for (const QPoint at : {screenRect().center(), screenRect().bottomRight() - QPoint(5, 5),
                            screenRect().topLeft()}) {
        SCOPED_TRACE("opened at " + testing::PrintToString(at));
        QCursor::setPos(at);
        openMenu();
        // A hint taller than the screen means the menu has to scroll to fit.
        EXPECT_GT(menu()->sizeHint().height(), screenRect().height());
        expectWholeOnScreenWithTheCommandsReachable();
        menu()->hide();
    }
}

TEST_F(LongMenuTest, StaysWholeOnTheScreenWhileASearchNarrowsAndWidensIt) {
    QCursor::setPos(screenRect().bottomRight() - QPoint(5, 5));
    openMenu();
    // Typing into the menu narrows the history to its no-match placeholder, and the menu must
    // shrink to its new hint while staying on the screen. Two backspaces then empty the search and
    // bring all 40 entries back.
    QTest::keyClicks(menu(), QStringLiteral("zq"));
    ASSERT_EQ(historyTitles(), QStringList({"(Ничего не найдено)"}));
    EXPECT_EQ(menu()->size(), menu()->sizeHint());
    EXPECT_TRUE(screenRect().contains(menu()->geometry()))
        << testing::PrintToString(menu()->geometry());

    QTest::keyClick(menu(), Qt::Key_Backspace);
    QTest::keyClick(menu(), Qt::Key_Backspace);
    ASSERT_EQ(historyItems().size(), 40);
    expectWholeOnScreenWithTheCommandsReachable();

    // Down from the top again scrolls back to the first entry.
    menu()->setActiveAction(nullptr);
    QTest::keyClick(menu(), Qt::Key_Down);
    EXPECT_EQ(menu()->activeAction(), historyItems().first());
    EXPECT_TRUE(menu()->rect().contains(menu()->actionGeometry(historyItems().first())));
}

TEST_F(StatusMenuTest, AMegabyteInOneCharacterOpensAsFastAsAnyText) {
    // Stored whole, as a title captured before titles had a bound in code units would be.
    const QString oneCharacter = QString(500'000, QChar(0x0301)).prepend(u'a');
    addText(oneCharacter);
    addText(QStringLiteral("ordinary"));
    QElapsedTimer timer;
    timer.start();
    openMenu();
    // Laying the whole title out took seconds.
    EXPECT_LT(timer.elapsed(), 1000);
    // The one-character title of 500001 code units shows as the ellipsis alone, and its tool tip
    // stays under ten units.
    EXPECT_EQ(historyTitles(), QStringList({"ordinary [1]", "… [2]"}));
    EXPECT_LT(historyItems()[1]->toolTip().size(), 10);
}

TEST_F(StatusMenuTest, SnippetFoldersFollowTheHistoryWithTheirSnippets) {
    TestIconTheme theme({"folder"});
    const QString longFolder = QString(80, u'F');
    addFolder(QStringLiteral("Работа"), {QStringLiteral("Подпись"), QStringLiteral("Адрес дома")});
    addFolder(longFolder, {});
    // Length 5 cuts snippet titles to five letters and an ellipsis, but folder titles show whole,
    // the 80-letter one included.
    Settings::setMenuTitleLength(5);

    openMenu();
    EXPECT_EQ(layout(menu()),
              QStringList({searchRow, separator, "(История пуста)", separator, "(Сниппеты)",
                           "Работа >", longFolder + " >", separator}) +
                  commands);
    const QMenu* work = itemTitled(menu(), QStringLiteral("Работа"))->menu();
    EXPECT_EQ(itemTitled(menu(), QStringLiteral("Работа"))->icon().name(),
              QStringLiteral("folder"));
    EXPECT_EQ(layout(work), QStringList({"Подпи…", "Адрес…"}));
    const QAction* signature = work->actions().first();
    // The snippet's tool tip is its content, and the whole snippet travels in the action's data;
    // an empty folder gets a placeholder row.
    EXPECT_EQ(signature->toolTip(), QStringLiteral("Подпись content"));
    EXPECT_EQ(signature->data().value<Snippet>().content, QStringLiteral("Подпись content"));
    EXPECT_EQ(layout(itemTitled(menu(), longFolder)->menu()), QStringList({"(Пусто)"}));
}

TEST_F(StatusMenuTest, ChoosingASnippetPastesItAsItWasWhenTheMenuOpened) {
    addFolder(QStringLiteral("F"), {QStringLiteral("hello")});
    openMenu();
    QAction* item = itemTitled(menu(), QStringLiteral("F"))->menu()->actions().first();

    // The snippet is changed in the store after the menu opened, yet the old content is written,
    // because the paste uses the copy held in the action.
    Snippet edited = item->data().value<Snippet>();
    edited.content = QStringLiteral("edited since");
    Storage::shared().update(edited);
    item->trigger();

    ASSERT_TRUE(pasteboard.lastWrite().has_value());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("hello content"));
}

TEST_F(StatusMenuTest, SearchRebuildsBelowTheFieldAtEveryKeystroke) {
    addText(QStringLiteral("apple"));
    addText(QStringLiteral("banana split"));
    addText(QStringLiteral("apricot"));
    addFolder(QStringLiteral("F"), {});
    openMenu();
    QLineEdit* field = searchField();
    field->setFocus();
    const int heightBefore = menu()->height();

    // After "ap" only apricot and apple match, newest first and renumbered from 1, and the menu
    // shrinks. The same field object keeps its text, cursor and focus, so the rebuild leaves the
    // search row in place.
    QTest::keyClicks(field, QStringLiteral("ap"));
    EXPECT_EQ(historyTitles(), QStringList({"apricot [1]", "apple [2]"}));
    // The open menu is laid out again to fit its new items.
    EXPECT_LT(menu()->height(), heightBefore);
    EXPECT_EQ(menu()->size(), menu()->sizeHint());
    EXPECT_EQ(searchField(), field);
    EXPECT_EQ(field->text(), QStringLiteral("ap"));
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_TRUE(field->hasFocus());
    // Everything below the history is built again too.
    EXPECT_EQ(layout(menu()).mid(4),
              QStringList({separator, "(Сниппеты)", "F >", separator}) + commands);

    // "apx" matches nothing; three backspaces empty the field and bring all three entries back,
    // renumbered.
    QTest::keyClick(field, Qt::Key_X);
    EXPECT_EQ(historyTitles(), QStringList({"(Ничего не найдено)"}));

    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(historyTitles(), QStringList({"apricot [1]", "banana split [2]", "apple [3]"}));

    // A space is searched for, not taken as an empty search.
    QTest::keyClick(field, Qt::Key_Space);
    // Of the three titles, only "banana split" contains a space.
    EXPECT_EQ(historyTitles(), QStringList({"banana split [1]"}));
}

TEST_F(StatusMenuTest, ClosingForgetsTheSearch) {
    addText(QStringLiteral("apple"));
    addText(QStringLiteral("banana"));
    openMenu();
    QLineEdit* first = searchField();
    QTest::keyClicks(first, QStringLiteral("ban"));
    ASSERT_EQ(historyTitles(), QStringList({"banana [1]"}));

    // Closing and reopening builds a new, empty field and shows the whole history again.
    menu()->hide();
    openMenu();
    EXPECT_NE(searchField(), first);
    EXPECT_TRUE(searchField()->text().isEmpty());
    EXPECT_EQ(historyTitles(), QStringList({"banana [1]", "apple [2]"}));
}

TEST_F(StatusMenuTest, PastingPermissionItemShowsUntilTheFirstKeystroke) {
    TestIconTheme theme({"security-low"});
    input.setTrusted(false);
    openMenu();
    // While input is untrusted, the permission item sits just above the commands after a separator
    // of its own and carries the security icon.
    const qsizetype permission = layout(menu()).indexOf(allowPasting);
    ASSERT_GE(permission, 0);
    EXPECT_EQ(layout(menu()).mid(permission - 1),
              QStringList({separator, allowPasting}) + commands);
    EXPECT_EQ(itemTitled(menu(), allowPasting)->icon().name(), QStringLiteral("security-low"));

    // A search keystroke rebuilds the menu without the item, and the next opening shows it again
    // while trust is still missing; once trust is given, it is gone.
    QTest::keyClicks(searchField(), QStringLiteral("a"));
    EXPECT_FALSE(layout(menu()).contains(allowPasting));

    menu()->hide();
    openMenu();
    EXPECT_TRUE(layout(menu()).contains(allowPasting));

    menu()->hide();
    input.setTrusted(true);
    openMenu();
    EXPECT_FALSE(layout(menu()).contains(allowPasting));
}

TEST_F(StatusMenuTest, KeysInTheOpenMenuChooseItemsOrStartASearch) {
    addText(QStringLiteral("first"));
    addText(QStringLiteral("second"));
    addText(QStringLiteral("third"));

    openMenu();
    // Digit 2 picks the second newest entry and closes the menu; keypad 1 then picks the newest.
    QTest::keyClick(menu(), Qt::Key_2);
    EXPECT_FALSE(menu()->isVisible());
    ASSERT_TRUE(pasteboard.lastWrite().has_value());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("second"));

    openMenu();
    QTest::keyClick(menu(), Qt::Key_1, Qt::KeypadModifier);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("third"));

    // Letters search without taking the digits away: they still choose among the results.
    openMenu();
    // "sex" finds nothing, and one backspace leaves "se", which matches only "second" under digit
    // 1. The field never took focus, so the digit reaches the menu, making three writes, one per
    // choice.
    QTest::keyClicks(menu(), QStringLiteral("sex"));
    EXPECT_EQ(historyTitles(), QStringList({"(Ничего не найдено)"}));
    QTest::keyClick(menu(), Qt::Key_Backspace);
    EXPECT_EQ(searchField()->text(), QStringLiteral("se"));
    EXPECT_FALSE(searchField()->hasFocus());
    EXPECT_EQ(historyTitles(), QStringList({"second [1]"}));
    QTest::keyClick(menu(), Qt::Key_1);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("second"));
    EXPECT_EQ(pasteboard.writeCount(), 3);

    // Once the user has clicked into the field, digits are typed there.
    openMenu();
    // With the field focused, a digit is typed as text and the menu stays open. Ctrl+B then closes
    // the menu without writing anything.
    searchField()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    EXPECT_EQ(searchField()->text(), QStringLiteral("1"));
    EXPECT_TRUE(menu()->isVisible());

    menu()->hide();
    openMenu();
    QTest::keyClick(menu(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(pasteboard.writeCount(), 3);
}

TEST_F(StatusMenuTest, ArrowsAndReturnChooseLikeInAnyMenu) {
    addText(QStringLiteral("first"));
    addText(QStringLiteral("second"), QByteArray("{\\rtf1 second}"));
    addText(QStringLiteral("third"));

    // The first Down leaves the search row for the newest entry; Down and Up move on from there.
    openMenu();
    // Down from the search row reaches the newest entry, and Down, Down, Up ends on the second
    // one. Return pastes it with its rich text.
    QTest::keyClick(menu(), Qt::Key_Down);
    EXPECT_EQ(menu()->activeAction(), historyItems()[0]);
    QTest::keyClick(menu(), Qt::Key_Down);
    QTest::keyClick(menu(), Qt::Key_Down);
    QTest::keyClick(menu(), Qt::Key_Up);
    EXPECT_EQ(menu()->activeAction(), historyItems()[1]);
    EXPECT_FALSE(searchField()->hasFocus());
    QTest::keyClick(menu(), Qt::Key_Return);
    EXPECT_FALSE(menu()->isVisible());
    ASSERT_TRUE(pasteboard.lastWrite().has_value());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("second"));
    EXPECT_EQ(pasteboard.lastWrite()->rtf, QByteArray("{\\rtf1 second}"));

    // Alt held with Return: plain text.
    openMenu();
    QTest::keyClick(menu(), Qt::Key_Down);
    QTest::keyClick(menu(), Qt::Key_Down);
    // Alt is pressed on the window first so that the modifier is held when Return arrives; the
    // second write keeps the text and drops the rtf.
    QTest::keyPress(menu()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(menu(), Qt::Key_Return, Qt::AltModifier);
    QTest::keyRelease(menu()->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(pasteboard.writeCount(), 2);
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("second"));
    EXPECT_FALSE(pasteboard.lastWrite()->rtf.has_value());

    // Typing highlights the best match, so Return chooses it; Escape closes and chooses nothing.
    for (QWidget* typedInto : {static_cast<QWidget*>(menu()), static_cast<QWidget*>(nullptr)}) {
        // The same checks run once typing into the menu and once into the focused field. "ir"
        // matches third and first and highlights the best match at once, Down moves on, and Escape
        // closes with no new write.
        SCOPED_TRACE(typedInto ? "typed into the menu" : "typed into the focused field");
        openMenu();
        if (!typedInto) {
            searchField()->setFocus();
            typedInto = searchField();
        }
        QTest::keyClicks(typedInto, QStringLiteral("ir"));
        ASSERT_EQ(historyTitles(), QStringList({"third [1]", "first [2]"}));
        EXPECT_EQ(menu()->activeAction(), historyItems()[0]);
        QTest::keyClick(typedInto, Qt::Key_Down);
        EXPECT_EQ(menu()->activeAction(), historyItems()[1]);
        QTest::keyClick(typedInto, Qt::Key_Escape);
        EXPECT_FALSE(menu()->isVisible());
        EXPECT_EQ(pasteboard.writeCount(), 2);
    }
    openMenu();
    // "fir" matches only "first", which is highlighted, so Return pastes it.
    QTest::keyClicks(menu(), QStringLiteral("fir"));
    QTest::keyClick(menu(), Qt::Key_Return);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("first"));
}

TEST_F(StatusMenuTest, TabMovesAmongTheEntriesAndNeverToTheCommands) {
    addText(QStringLiteral("older"));
    addText(QStringLiteral("newer"));
    openMenu();
    // Round the entries in both directions, from the menu and from the focused field alike.
    const struct {
        const char* name;
        bool fieldFocused;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QList<int> highlighted;
    } cases[] = {
        {"Tab", false, Qt::Key_Tab, Qt::NoModifier, {0, 1, 0}},
        {"Shift+Tab", false, Qt::Key_Backtab, Qt::ShiftModifier, {1, 0, 1}},
        {"Tab in the field", true, Qt::Key_Tab, Qt::NoModifier, {0, 1, 0}},
        {"Shift+Tab in the field", true, Qt::Key_Backtab, Qt::ShiftModifier, {1, 0, 1}},
    };
    // Each case starts with nothing highlighted. Tab goes to the newest entry, then the older one,
    // then wraps back, while Shift+Tab starts from the oldest. Shift+Tab is sent as Key_Backtab
    // with Shift, the form Qt gives it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        menu()->setActiveAction(nullptr);
        if (c.fieldFocused)
            searchField()->setFocus();
        QWidget* receiver = c.fieldFocused ? static_cast<QWidget*>(searchField()) : menu();
        for (int expected : c.highlighted) {
            QTest::keyClick(receiver, c.key, c.modifiers);
            EXPECT_EQ(menu()->activeAction(), historyItems()[expected]);
        }
    }

    // With no entry to go to, Tab goes nowhere, and Return after it clears nothing.
    menu()->hide();
    openMenu();
    // With no entry to highlight, Tab leaves nothing active, and Return must not fire a command:
    // the store still holding both clips shows the clear-history command did not run.
    QTest::keyClicks(menu(), QStringLiteral("zq"));
    QTest::keyClick(menu(), Qt::Key_Tab);
    EXPECT_EQ(menu()->activeAction(), nullptr);
    QTest::keyClick(menu(), Qt::Key_Return);
    EXPECT_EQ(Storage::shared().recent().size(), 2);

    menu()->hide();
    // After the store is cleared, only the placeholder is left, and Tab must not highlight it
    // either.
    Storage::shared().clearAll();
    openMenu();
    QTest::keyClick(menu(), Qt::Key_Tab);
    EXPECT_EQ(menu()->activeAction(), nullptr);
}

TEST_F(StatusMenuTest, AltHeldWhenChoosingPastesPlainText) {
    addText(QStringLiteral("styled"), QByteArray("{\\rtf1 styled}"));
    openMenu();
    QAction* item = historyItems().first();

    // Alt held during the trigger drops the rich text, while Shift held instead keeps it, so only
    // Alt means plain text.
    QTest::keyPress(menu()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    item->trigger();
    QTest::keyRelease(menu()->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    ASSERT_TRUE(pasteboard.lastWrite().has_value());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("styled"));
    EXPECT_FALSE(pasteboard.lastWrite()->rtf.has_value());

    QTest::keyPress(menu()->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    item->trigger();
    QTest::keyRelease(menu()->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(pasteboard.lastWrite()->rtf, QByteArray("{\\rtf1 styled}"));

    // Alt with the item's digit chooses it too, as plain text.
    QTest::keyPress(menu()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(menu()->isVisible());
    QTest::keyClick(menu(), Qt::Key_1, Qt::AltModifier);
    QTest::keyRelease(menu()->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(pasteboard.writeCount(), 3);
    EXPECT_FALSE(pasteboard.lastWrite()->rtf.has_value());
}

TEST_F(StatusMenuTest, ChoosingAnEntryLooksItUpByItsId) {
    const qint64 older = addText(QStringLiteral("older"));
    addText(QStringLiteral("newer"));
    openMenu();
    // The action stores the clip's id, not the clip, and the paste looks the clip up when the
    // action is triggered.
    EXPECT_EQ(historyItems().last()->data().value<qint64>(), older);

    historyItems().last()->trigger();
    ASSERT_TRUE(pasteboard.lastWrite().has_value());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("older"));

    // Gone from the store since the menu was built: nothing happens.
    Storage::shared().clearAll();
    // Once the store is cleared, triggering an item whose id is gone writes nothing, so the count
    // stays at one.
    historyItems().first()->trigger();
    EXPECT_EQ(pasteboard.writeCount(), 1);

    // An item that carries no id, or something else, does nothing either.
    const qint64 stored = addText(QStringLiteral("stored"));
    QAction bare;
    // An action with no data, and then with the id as a string rather than a qint64, writes
    // nothing through pasteClip or pasteSnippet.
    controller.pasteClip(&bare);
    bare.setData(QString::number(stored));
    controller.pasteClip(&bare);
    controller.pasteSnippet(&bare);
    EXPECT_EQ(pasteboard.writeCount(), 1);
}

TEST_F(StatusMenuTest, ClearingTheHistoryKeepsTheSnippets) {
    addText(QStringLiteral("one"));
    addText(QStringLiteral("two"));
    addFolder(QStringLiteral("F"), {QStringLiteral("s")});
    openMenu();
    // Clearing empties the history but keeps the folder, which the next opening still lists.
    itemTitled(menu(), QStringLiteral("Очистить историю"))->trigger();

    EXPECT_TRUE(Storage::shared().recent().isEmpty());
    EXPECT_EQ(Storage::shared().snippetFolders().size(), 1);
    menu()->hide();
    openMenu();
    EXPECT_EQ(historyTitles(), QStringList({"(История пуста)"}));
    EXPECT_NE(itemTitled(menu(), QStringLiteral("F")), nullptr);
}

TEST_F(StatusMenuTest, SnippetsPopUpWithoutFoldersPointsToTheEditor) {
    controller.popUpSnippetsAtCursor();
    // QPointer turns null once the menu object is deleted, which is how the test sees it discarded
    // after closing.
    QPointer<QMenu> snippets = controller.snippetsMenu();
    ASSERT_TRUE(snippets);
    EXPECT_TRUE(snippets->isVisible());
    EXPECT_EQ(layout(snippets), QStringList({"Сниппетов нет — откройте редактор"}));

    // Discarded once it closes; the next press builds a new one.
    snippets->hide();
    // The deletion is deferred; sending the posted DeferredDelete events carries it out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(snippets);
    EXPECT_EQ(controller.snippetsMenu(), nullptr);
}

TEST_F(StatusMenuTest, EditorCommandCtrlBAndTheSnippetsHintOpenTheOneEditorWindow) {
    SnippetsEditorWindowController& editor = SnippetsEditorWindowController::shared();
    const struct {
        const char* name;
        std::function<void()> choose;
    } ways[] = {
        {"menu item",
         [&] {
             openMenu();
             itemTitled(menu(), QStringLiteral("Редактор сниппетов…"))->trigger();
         }},
        {"Ctrl+B in the open menu",
         [&] {
             openMenu();
             QTest::keyClick(menu(), Qt::Key_B, Qt::ControlModifier);
             EXPECT_FALSE(menu()->isVisible());
         }},
        {"hint of the empty snippets menu",
         [&] {
             controller.popUpSnippetsAtCursor();
             ASSERT_TRUE(controller.snippetsMenu());
             controller.snippetsMenu()->actions().first()->trigger();
         }},
    };
    QWidget* first = nullptr;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts with the editor window closed, and every way must show the same window
        // object as the first.
        if (editor.window())
            editor.window()->close();
        way.choose();
        ASSERT_NE(editor.window(), nullptr);
        EXPECT_TRUE(editor.window()->isVisible());
        if (!first)
            first = editor.window();
        EXPECT_EQ(editor.window(), first);
    }
}

TEST_F(StatusMenuTest, SnippetsPopUpHoldsTheFoldersAlone) {
    addText(QStringLiteral("history is not shown here"));
    addFolder(QStringLiteral("Empty"), {});
    addFolder(QStringLiteral("Full"), {QStringLiteral("a"), QStringLiteral("b")});
    controller.popUpSnippetsAtCursor();
    const QMenu* snippets = controller.snippetsMenu();
    ASSERT_NE(snippets, nullptr);
    // Only the folders show, under a leading separator and the header, and no history appears.
    EXPECT_EQ(layout(snippets), QStringList({separator, "(Сниппеты)", "Empty >", "Full >"}));
    // The leading separator is drawn too, above the header.
    QAction* leading = snippets->actions().first();
    EXPECT_GT(snippets->actionGeometry(leading).height(), 0);
    EXPECT_LE(snippets->actionGeometry(leading).bottom(),
              snippets->actionGeometry(snippets->actions()[1]).top());
    EXPECT_EQ(layout(itemTitled(snippets, QStringLiteral("Empty"))->menu()),
              QStringList({"(Пусто)"}));

    // Triggering the last snippet of the full folder writes its content.
    itemTitled(snippets, QStringLiteral("Full"))->menu()->actions().last()->trigger();
    ASSERT_TRUE(pasteboard.lastWrite().has_value());
    EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("b content"));
}

TEST(StatusItemIconTest, ThemeClipboardIconElseTheProgramsOwn) {
    {
        // A theme that has edit-paste supplies the icon by name; with an empty theme, the drawn
        // fallback has no name.
        TestIconTheme theme({"edit-paste"});
        EXPECT_EQ(StatusItemIcon::icon().name(), QStringLiteral("edit-paste"));
    }
    TestIconTheme empty({});
    const QIcon own = StatusItemIcon::icon();
    ASSERT_FALSE(own.isNull());
    EXPECT_TRUE(own.name().isEmpty());
    for (const int size : {22, 64}) {
        SCOPED_TRACE(size);
        const QImage drawn = own.pixmap(size, size).toImage();
        ASSERT_EQ(drawn.size(), QSize(size, size));
        // The white sheet on the board in the middle, blue board at the left edge, nothing in
        // the corners.
        const auto at = [&](double x, double y) {
            // Points are given on a 64-pixel grid and scaled to the drawn size: at 22 pixels, (31,
            // 48) reads the pixel at (10, 16).
            return drawn.pixelColor(int(x * size / 64), int(y * size / 64));
        };
        EXPECT_EQ(at(31, 48), QColor(Qt::white));
        EXPECT_GT(at(11, 40).blue(), 2 * at(11, 40).red());
        EXPECT_EQ(at(1, 62).alpha(), 0);
        EXPECT_EQ(at(62, 1).alpha(), 0);
    }
}

} // namespace
