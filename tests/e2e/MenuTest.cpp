// The tray icon, the menus that the icon and the two hot keys pop up at the pointer, the snippet
// menu and the quit command, driven with the mouse and keyboard on the test desktop.

#include "KorvelaDesktopTest.h"
#include "TextImage.h"
#include "Waiting.h"

#include <QFile>

#include <chrono>
#include <iostream>
#include <thread>

class MenuTest : public KorvelaDesktopTest {};

TEST_F(MenuTest, TrayIconSitsInTheTrayAndAClickOpensTheMenuAtThePointer) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("Привет из буфера обмена")));
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("Вторая запись истории")));

    const auto icon = waitForTrayIcon();
    ASSERT_TRUE(icon) << "no icon of the program inside trayer's window";
    const QPoint onIcon = icon->geometry.center();
    ASSERT_TRUE(movePointer(onIcon));
    ASSERT_TRUE(input_->click());
    const auto menu = waitForMenuAt(onIcon);
    ASSERT_TRUE(menu) << "a click on the tray icon opened no menu at the pointer";

    // Kept for a person to look at: the Russian texts, the search row and the digit keys.
    QFile::remove(QStringLiteral(KORVELA_E2E_SCREENSHOT));
    EXPECT_TRUE(desktop_->saveScreenshot(QStringLiteral(KORVELA_E2E_SCREENSHOT)));

    ASSERT_TRUE(input_->press(QStringLiteral("Escape")));
    EXPECT_TRUE(waitForMenuToClose(onIcon)) << "Escape did not close the menu";
}

TEST_F(MenuTest, MainHotKeyOpensTheMenuAtThePointerBuiltFromTheCurrentHistory) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    const QPoint first(300, 450);
    const auto emptyHistoryMenu = popUpWithHotKey(mainHotKey, first);
    ASSERT_TRUE(emptyHistoryMenu) << "no menu at the pointer after Super+Shift+V";
    ASSERT_TRUE(input_->press(QStringLiteral("Escape")));
    ASSERT_TRUE(waitForMenuToClose(first));

    // Two entries take the place of the one "empty history" line: one more row than before.
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("первая")));
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("вторая")));
    const QPoint second(900, 200);
    const auto menu = popUpWithHotKey(mainHotKey, second);
    ASSERT_TRUE(menu) << "no menu at the moved pointer after Super+Shift+V";
    EXPECT_GT(menu->geometry.height(), emptyHistoryMenu->geometry.height())
        << "the menu was not rebuilt with the new entries";
    ASSERT_TRUE(input_->press(QStringLiteral("Escape")));
    EXPECT_TRUE(waitForMenuToClose(second));
}

TEST_F(MenuTest, SnippetsHotKeyWithoutFoldersPopsUpItsOneItemMenu) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    const QPoint at(500, 300);
    const auto mainMenu = popUpWithHotKey(mainHotKey, at);
    ASSERT_TRUE(mainMenu);
    ASSERT_TRUE(input_->press(QStringLiteral("Escape")));
    ASSERT_TRUE(waitForMenuToClose(at));

    const auto snippetsMenu = popUpWithHotKey(snippetsHotKey, at);
    ASSERT_TRUE(snippetsMenu) << "Super+Shift+B opened no menu at the pointer";
    // Its single item makes it far shorter than the main menu with its search row and commands.
    EXPECT_LT(snippetsMenu->geometry.height() * 3, mainMenu->geometry.height());
    ASSERT_TRUE(input_->press(QStringLiteral("Escape")));
    EXPECT_TRUE(waitForMenuToClose(at));
}

TEST_F(MenuTest, SnippetChosenFromTheSnippetsMenuIsPasted) {
    PasteTarget& target = openPasteTarget(
        {.wmClass = QStringLiteral("KorvelaE2eEditor"), .applicationID = QString()});
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    // The first capture creates the database; the snippet goes in as the editor would put it.
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("что-то из истории")));
    const QString content = QStringLiteral("С уважением,\nкоманда Korvela");
    ASSERT_TRUE(
        history().addSnippetFolder(QStringLiteral("Подписи"), QStringLiteral("Вежливо"), content));

    ASSERT_TRUE(input_->activate(target.window()));
    ASSERT_TRUE(popUpWithHotKey(snippetsHotKey, QPoint(500, 300)));
    // Up wraps round to the last item, the folder; Right opens it; its one snippet is chosen.
    for (const char* key : {"Up", "Right", "Down", "Return"})
        ASSERT_TRUE(input_->press(QString::fromLatin1(key)));

    EXPECT_TRUE(waiting::until([&] { return target.text() == content; }, waiting::uiTimeout))
        << "the window received: " << target.text().toStdString();
    EXPECT_EQ(clipboard_->text(), content);
}

TEST_F(MenuTest, QuitCommandEndsTheProgramWithSuccess) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_TRUE(popUpWithHotKey(mainHotKey, QPoint(640, 400)));
    // "Выйти из Korvela" is the last item: Up from the top wraps round to it.
    ASSERT_TRUE(input_->press(QStringLiteral("Up")));
    ASSERT_TRUE(input_->press(QStringLiteral("Return")));
    const auto status = korvela_->waitForExit(waiting::uiTimeout);
    ASSERT_TRUE(status) << "the program is still running after its quit command";
    EXPECT_EQ(*status, 0);
}

// The program must stay responsive while the clipboard's owner takes its time: the hot key is
// pressed right after the copy, and again right after the first menu closed, when the program
// looks at the copy it could not look at while its menu was open.
TEST_F(MenuTest, TheMenuOpensWithinASecondWhileTheClipboardOwnerDoesNotAnswer) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_TRUE(waitForTrayIcon());
    const QPoint at(420, 300);
    ASSERT_TRUE(movePointer(at));
    for (const SilentOwner& owner : silentOwners) {
        SCOPED_TRACE(owner.name);
        ASSERT_TRUE(copyFromSilentOwner(owner));
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(opening);
            const auto pressed = std::chrono::steady_clock::now();
            ASSERT_TRUE(input_->press(mainHotKey));
            const auto menu = waitForMenuAt(at);
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - pressed);
            ASSERT_TRUE(menu) << "no menu after the hot key";
            EXPECT_LT(took, std::chrono::milliseconds(1000));
            std::cout << owner.name << ", opening " << opening << ": " << took.count() << " ms\n";
            ASSERT_TRUE(input_->press(QStringLiteral("Escape")));
            ASSERT_TRUE(waitForMenuToClose(at));
        }
    }
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("обычная копия после них")));
    EXPECT_EQ(rows().size(), 1u);
}

// A history of forty entries, every other one a picture with its preview, is far taller than the
// screen.
class LongHistoryMenuTest : public KorvelaDesktopTest {
protected:
    QSize screenSize() const override { return {1600, 1000}; }

    void fillHistory() {
        // The first copy makes the database; the rest are stored as a long use would leave them.
        ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("самая старая запись")));
        std::vector<ClipRow> entries;
        for (int i = 1; i < 40; ++i) {
            ClipRow entry;
            if (i % 2) {
                entry.kind = QStringLiteral("image");
                entry.title = QStringLiteral("Image 320×200");
                entry.data =
                    TextImage::png({320, 200}, {QStringLiteral("Снимок экрана %1").arg(i)}, 28);
            } else {
                entry.kind = QStringLiteral("text");
                entry.title = QStringLiteral("Запись номер %1: довольно длинный текст, который "
                                             "режется в меню до шестидесяти символов")
                                  .arg(i);
                entry.text = entry.title;
            }
            entries.push_back(entry);
        }
        ASSERT_TRUE(history().addEntries(entries));
    }

    QRect screen() const { return QRect(QPoint(0, 0), screenSize()); }

    // One column: far narrower than the screen, and whole on it.
    void expectOneColumnOnTheScreen(const WindowInfo& menu) const {
        EXPECT_TRUE(screen().contains(menu.geometry))
            << menu.geometry.width() << "×" << menu.geometry.height() << " at " << menu.geometry.x()
            << "," << menu.geometry.y();
        EXPECT_LT(menu.geometry.width(), screen().width() / 2);
    }
};

TEST_F(LongHistoryMenuTest, IsOneColumnOnTheScreenWithTheCommandsInReach) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_NO_FATAL_FAILURE(fillHistory());
    const QPoint at(800, 500);
    const auto menu = popUpWithHotKey(mainHotKey, at);
    ASSERT_TRUE(menu) << "no menu at the pointer";
    expectOneColumnOnTheScreen(*menu);
    // It scrolls rather than stopping short: it takes the screen's whole height.
    EXPECT_GE(menu->geometry.height(), screen().height() * 9 / 10);

    // Kept for a person to look at: the menu from the top, then scrolled to its last commands.
    const QString shots = QStringLiteral(KORVELA_E2E_SCREENSHOT).chopped(4);
    EXPECT_TRUE(desktop_->saveScreenshot(shots + QStringLiteral("-long.png")));
    ASSERT_TRUE(input_->press(QStringLiteral("Up")));
    ASSERT_TRUE(input_->press(QStringLiteral("Up")));
    // Time to scroll and repaint before the picture; nothing is checked on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(desktop_->saveScreenshot(shots + QStringLiteral("-long-end.png")));

    // A search that finds nothing shrinks it; erased, the whole history is back in one column.
    ASSERT_TRUE(input_->type(QStringLiteral("zqx")));
    EXPECT_TRUE(waiting::until(
        [&] {
            const auto narrowed = desktop_->windowTree().popupAt(korvela_->pid(), at);
            return narrowed && narrowed->geometry.height() < menu->geometry.height() / 4;
        },
        waiting::uiTimeout))
        << "the menu did not shrink to the one line of an empty result";
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(input_->press(QStringLiteral("BackSpace")));
    const auto widened = waiting::until(
        [&]() -> std::optional<WindowInfo> {
            auto again = desktop_->windowTree().popupAt(korvela_->pid(), at);
            if (again && again->geometry.height() >= screen().height() * 9 / 10)
                return again;
            return std::nullopt;
        },
        waiting::uiTimeout);
    ASSERT_TRUE(widened) << "the menu did not grow back after the search was erased";
    expectOneColumnOnTheScreen(*widened);

    // The last command is reached from the keyboard: Up from the top wraps round to it.
    ASSERT_TRUE(input_->press(QStringLiteral("Up")));
    ASSERT_TRUE(input_->press(QStringLiteral("Return")));
    const auto status = korvela_->waitForExit(waiting::uiTimeout);
    ASSERT_TRUE(status) << "\"Выйти из Korvela\" was not reached at the end of the long menu";
    EXPECT_EQ(*status, 0);
}
