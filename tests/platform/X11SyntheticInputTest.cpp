/*
 * Drives X11SyntheticInput against real windows of this process. A window is given a WM class and
 * made active, the keystroke chosen for that window is posted through the X server, and the keys
 * that arrive are then inspected in a QLineEdit or a KeyRecorder. One test goes from the clipboard
 * to the pasted text. Another maps window classes to PasteKeystroke values without showing any
 * window. The last one holds modifiers down with xdotool to show that the posted keystroke carries
 * only its own modifiers.
 */
#include "X11SyntheticInput.h"
#include "EventLoopWait.h"
#include "SystemPasteboard.h"
#include "X11TestWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Remembers the key presses it receives, as a terminal or an editor would see them.
class KeyRecorder : public QWidget {
public:
    // Presses in arrival order, with key code and modifiers as Qt reports them. Presses of the
    // held modifier keys themselves land here too.
    QList<std::pair<int, Qt::KeyboardModifiers>> presses;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        presses.append({event->key(), event->modifiers()});
    }
};

// Runs xdotool and waits for it to finish. A non-zero exit fails with the full command line in the
// message.
void xdotool(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0)
        << arguments.join(' ').toStdString();
}

} // namespace

TEST(X11SyntheticInputTest, IsTrustedOnADisplayWithXTest) {
    EXPECT_TRUE(X11SyntheticInput().isTrusted());
}

TEST(X11SyntheticInputTest, PastesTheClipboardIntoTheFocusedField) {
    SystemPasteboard pasteboard;
    PasteboardContents contents;
    contents.string = QStringLiteral("вставлено из истории");
    pasteboard.write(contents);
    QLineEdit field;
    ASSERT_TRUE(X11TestWindow::showActive(field));
    // Focus reaches the field through the event loop after activation. A paste posted before that
    // would not land in the field.
    ASSERT_TRUE(EventLoopWait::until([&] { return field.hasFocus(); }));

    X11SyntheticInput input;
    input.postPasteKeystroke(input.activeWindowPasteKeystroke());

    // The Cyrillic text makes the pasted result depend on non-Latin UTF-8 surviving the clipboard
    // round trip.
    EXPECT_TRUE(EventLoopWait::until([&] { return field.text() == *contents.string; }))
        << field.text().toStdString();
}

TEST(X11SyntheticInputTest, TerminalsAreKnownByTheirWindowClass) {
    struct Case {
        const char* instance;
        const char* className;
        PasteKeystroke expected;
    };
    // Names are matched whole, not by substring. "xtermcontrol" contains "xterm" and "stellarium"
    // starts with "st", yet both expect controlV. An empty instance and class also fall back to
    // controlV.
    const QList<Case> cases{
        {"kwrite", "kwrite", PasteKeystroke::controlV},
        {"", "", PasteKeystroke::controlV},
        {"gnome-terminal-server", "Gnome-terminal", PasteKeystroke::controlShiftV},
        {"konsole", "konsole", PasteKeystroke::controlShiftV},
        {"Alacritty", "Alacritty", PasteKeystroke::controlShiftV},
        {"st-256color", "st-256color", PasteKeystroke::controlShiftV},
        {"org.wezfurlong.wezterm", "org.wezfurlong.wezterm", PasteKeystroke::controlShiftV},
        {"xterm", "XTerm", PasteKeystroke::shiftInsertFromPrimary},
        {"uxterm", "UXTerm", PasteKeystroke::shiftInsertFromPrimary},
        {"urxvt", "URxvt", PasteKeystroke::shiftInsertFromPrimary},
        // Names that only contain a terminal's name are other programs.
        {"stellarium", "Stellarium", PasteKeystroke::controlV},
        {"xtermcontrol", "Xtermcontrol", PasteKeystroke::controlV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.instance) + " / " + c.className);
        const X11WindowClass windowClass{QString::fromLatin1(c.instance),
                                         QString::fromLatin1(c.className)};
        EXPECT_EQ(X11SyntheticInput::pasteKeystrokeOf(windowClass), c.expected);
    }
}

TEST(X11SyntheticInputTest, SendsThePasteKeyOfTheActiveWindowAloneWhateverTheUserHolds) {
    struct Case {
        const char* instance;
        const char* className;
        const char* held; // an xdotool key name, or nothing
        int expectedKey;
        Qt::KeyboardModifiers expectedModifiers;
    };
    // In the KONSOLE row the instance is "main" and the class is upper case, so Ctrl+Shift+V can
    // only come from the class.
    const QList<Case> cases{
        {"kwrite", "KWrite", nullptr, Qt::Key_V, Qt::ControlModifier},
        {"kwrite", "KWrite", "alt", Qt::Key_V, Qt::ControlModifier},
        {"kwrite", "KWrite", "shift", Qt::Key_V, Qt::ControlModifier},
        // Still held from the hot key that opened the menu.
        {"kwrite", "KWrite", "super+shift", Qt::Key_V, Qt::ControlModifier},
        {"main", "KONSOLE", "alt", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier},
        {"st-256color", "st-256color", "super+shift", Qt::Key_V,
         Qt::ControlModifier | Qt::ShiftModifier},
        {"xterm", "XTerm", nullptr, Qt::Key_Insert, Qt::ShiftModifier},
        {"xterm", "XTerm", "super+alt", Qt::Key_Insert, Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + (c.held ? std::string(" holding ") + c.held : ""));
        KeyRecorder window;
        window.setFocusPolicy(Qt::StrongFocus);
        X11TestWindow::setWindowClass(window, c.instance, c.className);
        ASSERT_TRUE(X11TestWindow::showActive(window));
        // The key goes down before the keystroke is posted, so the synthetic keystroke meets
        // modifiers that are already held.
        if (c.held)
            xdotool({QStringLiteral("keydown"), QString::fromLatin1(c.held)});

        X11SyntheticInput input;
        input.postPasteKeystroke(input.activeWindowPasteKeystroke());

        // Only the press of the expected key counts. Modifier presses, including those of the held
        // keys, are recorded but skipped.
        const auto isPasteKey = [&](const auto& press) { return press.first == c.expectedKey; };
        const bool arrived = EventLoopWait::until([&] {
            return std::any_of(window.presses.cbegin(), window.presses.cend(), isPasteKey);
        });
        // The keys are released before the assert, so a failed case does not leave them held on
        // the shared server for the next rows.
        if (c.held)
            xdotool({QStringLiteral("keyup"), QString::fromLatin1(c.held)});
        ASSERT_TRUE(arrived);
        const auto press = std::find_if(window.presses.cbegin(), window.presses.cend(), isPasteKey);
        // press points to a real element, because the assert above proved that a matching press
        // arrived.
        EXPECT_EQ(press->second, c.expectedModifiers);
    }
}
