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
    QList<std::pair<int, Qt::KeyboardModifiers>> presses;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        presses.append({event->key(), event->modifiers()});
    }
};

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
    ASSERT_TRUE(EventLoopWait::until([&] { return field.hasFocus(); }));

    X11SyntheticInput().postPasteKeystroke();

    EXPECT_TRUE(EventLoopWait::until([&] { return field.text() == *contents.string; }))
        << field.text().toStdString();
}

TEST(X11SyntheticInputTest, SendsCtrlVAloneWhateverTheUserHoldsAndCtrlShiftVToTerminals) {
    struct Case {
        const char* instance;
        const char* className;
        const char* held; // an xdotool key name, or nothing
        Qt::KeyboardModifiers expected;
    };
    const QList<Case> cases{
        {"kwrite", "KWrite", nullptr, Qt::ControlModifier},
        {"kwrite", "KWrite", "alt", Qt::ControlModifier},
        {"kwrite", "KWrite", "shift", Qt::ControlModifier},
        {"xterm", "XTerm", nullptr, Qt::ControlModifier | Qt::ShiftModifier},
        {"main", "KONSOLE", "alt", Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + (c.held ? std::string(" holding ") + c.held : ""));
        KeyRecorder window;
        window.setFocusPolicy(Qt::StrongFocus);
        X11TestWindow::setWindowClass(window, c.instance, c.className);
        ASSERT_TRUE(X11TestWindow::showActive(window));
        if (c.held)
            xdotool({QStringLiteral("keydown"), QString::fromLatin1(c.held)});

        X11SyntheticInput().postPasteKeystroke();

        const bool arrived = EventLoopWait::until([&] {
            return std::any_of(window.presses.cbegin(), window.presses.cend(),
                               [](const auto& press) { return press.first == Qt::Key_V; });
        });
        if (c.held)
            xdotool({QStringLiteral("keyup"), QString::fromLatin1(c.held)});
        ASSERT_TRUE(arrived);
        const auto press = std::find_if(window.presses.cbegin(), window.presses.cend(),
                                        [](const auto& p) { return p.first == Qt::Key_V; });
        EXPECT_EQ(press->second, c.expected);
    }
}
