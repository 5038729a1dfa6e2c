#include "GlobalHotKey.h"
#include "EventLoopWait.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

// X11 last: its macros (None, Bool, Status) clash with Qt and GoogleTest names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

void pressKeys(const char* keys) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {"key", QString::fromLatin1(keys)}), 0);
}

// Another X client on the same display, as a desktop's own shortcut daemon would be.
class OtherClient {
public:
    OtherClient() : display_(XOpenDisplay(nullptr)) {}
    ~OtherClient() {
        if (display_)
            XCloseDisplay(display_);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    // Whether the server let it grab Super+Shift+<letter>.
    bool grab(KeySym letter) {
        refused_ = false;
        const XErrorHandler previous = XSetErrorHandler(noteRefusal);
        XGrabKey(display_, XKeysymToKeycode(display_, letter), Mod4Mask | ShiftMask,
                 DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync);
        XSync(display_, False);
        XSetErrorHandler(previous);
        return !refused_;
    }

private:
    static int noteRefusal(Display*, XErrorEvent*) {
        refused_ = true;
        return 0;
    }
    static inline bool refused_ = false;
    Display* display_;
};

} // namespace

TEST(GlobalHotKeyTest, RunsItsActionOnEachPressAlsoWithNumLockOn) {
    int presses = 0;
    GlobalHotKey hotKey(Qt::Key_V, Qt::MetaModifier | Qt::ShiftModifier, [&] { ++presses; });
    ASSERT_TRUE(hotKey.isRegistered());

    pressKeys("super+shift+v");
    EXPECT_TRUE(EventLoopWait::until([&] { return presses == 1; }));

    pressKeys("Num_Lock");
    pressKeys("super+shift+v");
    pressKeys("Num_Lock");
    EXPECT_TRUE(EventLoopWait::until([&] { return presses == 2; }));

    pressKeys("super+v"); // another combination of the same key, then ours again
    pressKeys("super+shift+v");
    EXPECT_TRUE(EventLoopWait::until([&] { return presses == 3; }));
}

TEST(GlobalHotKeyTest, AKeyHeldByAnotherClientIsRefusedSilentlyAndTheOthersStillWork) {
    OtherClient other;
    ASSERT_TRUE(other.grab(XK_b));

    int snippetPresses = 0;
    int mainPresses = 0;
    GlobalHotKey snippets(Qt::Key_B, Qt::MetaModifier | Qt::ShiftModifier,
                          [&] { ++snippetPresses; });
    GlobalHotKey main(Qt::Key_V, Qt::MetaModifier | Qt::ShiftModifier, [&] { ++mainPresses; });
    EXPECT_FALSE(snippets.isRegistered());
    EXPECT_TRUE(main.isRegistered());

    pressKeys("super+shift+b");
    pressKeys("super+shift+v"); // arrives after the first: once it has run, the first was seen
    EXPECT_TRUE(EventLoopWait::until([&] { return mainPresses == 1; }));
    EXPECT_EQ(snippetPresses, 0);
}

TEST(GlobalHotKeyTest, ReleasesTheKeyWhenDestroyed) {
    auto hotKey =
        std::make_unique<GlobalHotKey>(Qt::Key_V, Qt::MetaModifier | Qt::ShiftModifier, [] {});
    ASSERT_TRUE(hotKey->isRegistered());
    OtherClient other;
    EXPECT_FALSE(other.grab(XK_v));

    hotKey.reset();
    EXPECT_TRUE(other.grab(XK_v));
}
