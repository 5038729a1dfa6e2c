// The tray icon, the menus that the icon and the two hot keys pop up at the pointer, the snippet
// menu and the quit command, driven with the mouse and keyboard on the test desktop.

#include "KorvelaDesktopTest.h"
#include "Waiting.h"

#include <QFile>

#include <chrono>
#include <iostream>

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
