// The settings window on the test desktop: opened from the tray menu in front of the application
// the user was in, with the keyboard focus, and launch at login switched with it.

#include "KorvelaDesktopTest.h"
#include "QtPrinting.h"
#include "Waiting.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString title = QStringLiteral("Korvela — Настройки");

} // namespace

class PreferencesTest : public KorvelaDesktopTest {
protected:
    std::optional<WindowInfo> waitForWindow() const {
        return waiting::until([&] { return shownWindowNamed(title); }, waiting::uiTimeout);
    }
    // Active as the window manager records it and holding the keyboard focus.
    bool waitUntilInFront(unsigned long window) const {
        return waiting::until(
            [&] {
                const DisplayInspector& display = desktop_->inspector();
                return display.activeWindow() == window && display.inputFocus() == window;
            },
            waiting::uiTimeout);
    }
    bool waitUntilClosed() const {
        return waiting::until(
            [&] { return !desktop_->windowTree().clientWindowOf(korvela_->pid()); },
            waiting::uiTimeout);
    }
};

TEST_F(PreferencesTest, OpensFromTheMenuInFrontOfTheActiveApplicationAndReopensWhereItWas) {
    PasteTarget& target = openPasteTarget(
        {.wmClass = QStringLiteral("KorvelaE2eEditor"), .applicationID = QString()});
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_TRUE(input_->activate(target.window()));

    // The menu item: "Настройки…" is the third item from the foot, which Up reaches by wrapping.
    const QPoint at(300, 300);
    ASSERT_TRUE(popUpWithHotKey(mainHotKey, at));
    for (const char* key : {"Up", "Up", "Up", "Return"})
        ASSERT_TRUE(input_->press(QString::fromLatin1(key)));
    const auto window = waitForWindow();
    ASSERT_TRUE(window) << "no settings window after choosing its menu item";
    EXPECT_TRUE(waitUntilInFront(window->id)) << "the settings window is not active and focused";
    EXPECT_EQ(window->geometry.size(), QSize(460, 560));

    // Kept for a person to look at: the Russian texts and the rows of the form.
    QFile::remove(QStringLiteral(KORVELA_E2E_PREFERENCES_SCREENSHOT));
    EXPECT_TRUE(desktop_->saveScreenshot(QStringLiteral(KORVELA_E2E_PREFERENCES_SCREENSHOT)));

    // Closed by the window manager, the user back in the other application; then the menu's
    // Ctrl+, brings the same window back where it was.
    ASSERT_TRUE(input_->press(QStringLiteral("alt+F4")));
    ASSERT_TRUE(waitUntilClosed()) << "the window did not close";
    ASSERT_TRUE(input_->activate(target.window()));
    ASSERT_TRUE(popUpWithHotKey(mainHotKey, at));
    ASSERT_TRUE(input_->press(QStringLiteral("ctrl+comma")));
    const auto reopened = waitForWindow();
    ASSERT_TRUE(reopened) << "Ctrl+, in the open menu brought no settings window";
    // Qt gives a closed window a new X window when it shows it again: what counts is that
    // there is one.
    const std::vector<WindowInfo> windows = desktop_->inspector().windows();
    EXPECT_EQ(std::count_if(windows.cbegin(), windows.cend(),
                            [&](const WindowInfo& w) { return w.name == title && w.viewable; }),
              1);
    EXPECT_EQ(reopened->geometry, window->geometry) << "not where it was";
    EXPECT_TRUE(waitUntilInFront(reopened->id));
}

TEST_F(PreferencesTest, LaunchAtLoginWritesAndRemovesTheAutostartEntry) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    const QString entry = korvela_->configFolder() + QStringLiteral("/autostart/korvela.desktop");
    ASSERT_TRUE(popUpWithHotKey(mainHotKey, QPoint(300, 300)));
    ASSERT_TRUE(input_->press(QStringLiteral("ctrl+comma")));
    const auto window = waitForWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntilInFront(window->id));

    // From the first stepper, the fourth control: the launch-at-login toggle.
    for (const char* key : {"Tab", "Tab", "Tab", "space"})
        ASSERT_TRUE(input_->press(QString::fromLatin1(key)));
    ASSERT_TRUE(waiting::until([&] { return QFileInfo::exists(entry); }, waiting::uiTimeout))
        << "no autostart entry written";
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << text.toStdString();
    const QString program = QFileInfo(QStringLiteral(KORVELA_EXECUTABLE)).canonicalFilePath();
    EXPECT_TRUE(text.contains("\nExec=" + program.toUtf8() + '\n')) << text.toStdString();

    ASSERT_TRUE(input_->press(QStringLiteral("space")));
    EXPECT_TRUE(waiting::until([&] { return !QFileInfo::exists(entry); }, waiting::uiTimeout))
        << "the autostart entry is still there";
}

// The settings window left open behind the application the user works in: each time the user
// looks at it, goes back to the application and at once chooses an entry or a snippet from the
// menus, the paste reaches the application, never the settings window.
TEST_F(PreferencesTest,
       EntriesAndSnippetsChosenWhileTheWindowIsBehindPasteIntoTheOtherApplication) {
    PasteTarget& target = openPasteTarget(
        {.wmClass = QStringLiteral("KorvelaE2eEditor"), .applicationID = QString()});
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    // A pasted snippet enters the history too: with the same text as the entry, the newest
    // entry stays that text whatever was pasted before.
    const QString text = QStringLiteral("подпись");
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(text));
    ASSERT_TRUE(
        history().addSnippetFolder(QStringLiteral("Подписи"), QStringLiteral("Коротко"), text));
    const QPoint at(300, 300);
    ASSERT_TRUE(popUpWithHotKey(mainHotKey, at));
    ASSERT_TRUE(input_->press(QStringLiteral("ctrl+comma")));
    const auto window = waitForWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntilInFront(window->id));

    const struct {
        const char* name;
        const QString& hotKey;
        QStringList keys;
    } choices[] = {
        {"history entry", mainHotKey, {QStringLiteral("1")}},
        // Up wraps round to the last item, the folder; Right opens it; its one snippet is chosen.
        {"snippet",
         snippetsHotKey,
         {QStringLiteral("Up"), QStringLiteral("Right"), QStringLiteral("Down"),
          QStringLiteral("Return")}},
    };
    // Over the settings window, where the pointer was left when the user last worked in it.
    const QPoint pointer = window->geometry.center();
    ASSERT_TRUE(movePointer(pointer));
    QString pasted;
    for (int round = 1; round <= 2; ++round) {
        for (const auto& choice : choices) {
            SCOPED_TRACE(testing::Message() << choice.name << ", round " << round);
            ASSERT_TRUE(input_->activate(window->id));
            ASSERT_TRUE(input_->activateAndPress(target.window(), choice.hotKey));
            ASSERT_TRUE(waitForMenuAt(pointer));
            for (const QString& key : choice.keys)
                ASSERT_TRUE(input_->press(key));
            pasted += text;
            EXPECT_TRUE(waiting::until([&] { return target.text() == pasted; }, waiting::uiTimeout))
                << "the window received: " << target.text().toStdString();
            EXPECT_EQ(desktop_->inspector().activeWindow(), target.window());
            ASSERT_TRUE(waitForMenuToClose(pointer));
        }
    }
}
