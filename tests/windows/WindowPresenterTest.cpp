/*
 * Tests WindowPresenter under X11, going through four ways a window can have been left. In each
 * case a separate process opens a window and takes activation, and present must then bring the
 * test window in front. Qt and the X server must both report it as active. OtherApplication owns
 * that process and kills it at the end of the case, and EventLoopWait runs the event loop until
 * each condition holds.
 */
#include "WindowPresenter.h"
#include "EventLoopWait.h"
#include "X11Display.h"
#include "X11TestWindow.h"
#include "X11Window.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool isInFrontAndFocused(QWidget& window) {
    // Qt's active window and the X server's active window are both checked, so a window Qt
    // considers active but X does not report as active fails.
    return window.isVisible() && !window.isMinimized() && QApplication::activeWindow() == &window &&
           X11Window::active(X11Display::current()) == window.winId();
}

// A window of another program, active: the window the user was working in.
class OtherApplication {
public:
    OtherApplication() {
        // isActive looks for the instance name "other" set here in the active window's class.
        process_.start(QStringLiteral("xmessage"),
                       {QStringLiteral("-name"), QStringLiteral("other"),
                        QStringLiteral("another application")});
    }
    ~OtherApplication() {
        process_.kill();
        process_.waitForFinished();
    }
    OtherApplication(const OtherApplication&) = delete;
    OtherApplication& operator=(const OtherApplication&) = delete;

    bool isActive() const {
        Display* display = X11Display::current();
        const std::optional<X11Window::ID> active = X11Window::active(display);
        const std::optional<X11WindowClass> windowClass =
            active ? X11Window::windowClass(display, *active) : std::nullopt;
        // No active window, or an active window without a class, counts as not active.
        return windowClass && windowClass->instance == QLatin1String("other");
    }

private:
    QProcess process_;
};

} // namespace

// However the window stood before, presenting it takes it in front of the window the user was
// working in, with the focus.
TEST(WindowPresenterTest, BringsTheWindowInFrontWithTheFocus) {
    struct Case {
        const char* name;
        bool shownBefore;
        // How the user left it, when not simply behind the other window.
        std::function<void(QWidget&)> leave;
    };
    const QList<Case> cases{
        {"never shown", false, {}},
        {"shown, then closed", true, [](QWidget& window) { window.close(); }},
        {"open behind another window", true, {}},
        {"minimised", true, [](QWidget& window) { window.showMinimized(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh widget, which is destroyed at the end of its iteration.
        QWidget window;
        window.resize(200, 100);
        if (c.shownBefore) {
            ASSERT_TRUE(X11TestWindow::showActive(window));
        }
        if (c.leave) {
            c.leave(window);
            // The wait lasts until the window is no longer exposed, so the close or minimise has
            // taken effect before the other program starts.
            ASSERT_TRUE(EventLoopWait::until([&] { return !window.windowHandle()->isExposed(); }));
        }
        const OtherApplication other;
        // present is called only once the other program's window holds activation, so every case
        // starts with the test window behind it.
        ASSERT_TRUE(EventLoopWait::until([&] { return other.isActive(); }));

        WindowPresenter::present(window);

        EXPECT_TRUE(EventLoopWait::until([&] { return isInFrontAndFocused(window); }));
    }
}
