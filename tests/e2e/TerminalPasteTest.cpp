// Pasting into real terminal emulators, which take other keys than Ctrl+V, and the terminals'
// own paste key, which must stay theirs while the program runs.

#include "KorvelaDesktopTest.h"
#include "Waiting.h"

namespace {

const QPoint menuPoint(640, 420);

} // namespace

class TerminalPasteTest : public KorvelaDesktopTest {
protected:
    bool waitForText(const PasteTarget& terminal, const QString& expected) const {
        return waiting::until([&] { return terminal.text() == expected; }, waiting::uiTimeout);
    }

    // Gives a menu that should not come the time to come all the same.
    bool menuStaysClosed() const {
        return !waiting::until(
                    [&] { return desktop_->windowTree().popupAt(korvela_->pid(), menuPoint); },
                    waiting::settleTime)
                    .has_value();
    }
};

TEST_F(TerminalPasteTest, AnEntryChosenFromTheMenuIsPastedIntoEachKindOfTerminal) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    // xterm pastes only the primary selection, on Shift+Insert; st the clipboard, on
    // Ctrl+Shift+V, the key the program's hot keys once took from every terminal.
    for (const QString& program : {QStringLiteral("xterm"), QStringLiteral("stterm")}) {
        SCOPED_TRACE(program.toStdString());
        const QString entry = QStringLiteral("echo pasted into ") + program;
        ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(entry));
        ASSERT_NO_FATAL_FAILURE(copyConcealed(QStringLiteral("not for the history")));
        const PasteTarget& terminal = openPasteTarget(PasteTarget::Terminal{program});
        ASSERT_TRUE(input_->activate(terminal.window()));

        ASSERT_TRUE(popUpWithHotKey(mainHotKey, menuPoint)) << "Super+Shift+V opened no menu";
        ASSERT_TRUE(input_->press(QStringLiteral("1")));

        EXPECT_TRUE(waitForText(terminal, entry))
            << "the terminal received: " << terminal.text().toStdString()
            << "; the clipboard holds: " << clipboard_->text().toStdString();
        EXPECT_TRUE(menuStaysClosed()) << "the paste keystroke opened the menu again";
    }
}

TEST_F(TerminalPasteTest, TheUsersCtrlShiftVReachesTheTerminalAndNotTheMenu) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("ls -l")));
    const PasteTarget& terminal = openPasteTarget(PasteTarget::Terminal{QStringLiteral("stterm")});
    ASSERT_TRUE(input_->activate(terminal.window()));
    ASSERT_TRUE(waitForTrayIcon()); // the hot keys are registered by then
    ASSERT_TRUE(movePointer(menuPoint));

    ASSERT_TRUE(input_->press(QStringLiteral("ctrl+shift+v")));

    EXPECT_TRUE(waitForText(terminal, QStringLiteral("ls -l")))
        << "the terminal received: " << terminal.text().toStdString();
    EXPECT_TRUE(menuStaysClosed()) << "the terminal's paste key opened the menu";
}
