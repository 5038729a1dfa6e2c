/*
 * Runs the application delegate against fake synthetic input and a fake pasteboard. The first case
 * checks that launching creates the tray controller, shows no window and leaves the database file
 * absent until the tray menu first opens. The second case checks that the menu's quit item ends
 * the Qt event loop normally. The cases share process-wide state: the database file and the
 * application object.
 */
#include "AppDelegate.h"

#include "FakePasteboard.h"
#include "FakeSyntheticInput.h"
#include "StatusBarController.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The store's file under the user's data folder; ClipboardMonitorTest opens the same path
// directly.
QString databasePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Korvela/korvela.sqlite"));
}

bool anyWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}

// Declared first: when the cases share one process, the store must not exist yet when the
// launch is checked.
TEST(AppDelegateTest, LaunchingShowsNoWindowAndLeavesTheStoreForItsFirstUse) {
    FakeSyntheticInput input;
    FakePasteboard pasteboard;
    AppDelegate delegate;
    // The tray controller exists only after applicationDidFinishLaunching, so a delegate that has
    // only been constructed has none.
    EXPECT_EQ(delegate.statusBar(), nullptr);

    delegate.applicationDidFinishLaunching();
    ASSERT_NE(delegate.statusBar(), nullptr);
    EXPECT_FALSE(anyWindowShown());
    EXPECT_FALSE(QFile::exists(databasePath()));

    // The first opening of the menu is the store's first use.
    delegate.statusBar()->popUpMenuAtCursor();
    EXPECT_TRUE(delegate.statusBar()->menu()->isVisible());
    EXPECT_TRUE(QFile::exists(databasePath()));
    delegate.statusBar()->menu()->hide();
    delegate.applicationWillTerminate();
}

TEST(AppDelegateTest, QuitItemEndsTheEventLoop) {
    FakeSyntheticInput input;
    FakePasteboard pasteboard;
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    QMenu* menu = delegate.statusBar()->menu();
    bool aboutToQuit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { aboutToQuit = true; });

    // The menu is opened and the item triggered from a zero-delay timer, so they run inside
    // QApplication::exec below; quitting before exec started would leave exec with nothing to end.
    QTimer::singleShot(0, [&] {
        delegate.statusBar()->popUpMenuAtCursor();
        const QList<QAction*> items = menu->actions();
        auto quit = std::find_if(items.begin(), items.end(), [](QAction* item) {
            return item->text() == QStringLiteral("Выйти из Korvela");
        });
        ASSERT_NE(quit, items.end());
        menu->hide();
        (*quit)->trigger();
    });
    // A quit through the item ends exec with status 0 and emits aboutToQuit on the way.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(aboutToQuit);
}

} // namespace
