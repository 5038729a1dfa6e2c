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
    return window.isVisible() && !window.isMinimized() && QApplication::activeWindow() == &window &&
           X11Window::active(X11Display::current()) == window.winId();
}

// A window of another program, active: the window the user was working in.
class OtherApplication {
public:
    OtherApplication() {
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
        std::function<bool(QWidget&)> prepare;
    };
    const QList<Case> cases{
        {"never shown", [](QWidget&) { return true; }},
        {"shown, then closed",
         [](QWidget& window) {
             if (!X11TestWindow::showActive(window))
                 return false;
             window.close();
             return EventLoopWait::until([&] { return !window.windowHandle()->isExposed(); });
         }},
        {"open behind another window",
         [](QWidget& window) { return X11TestWindow::showActive(window); }},
        {"minimised",
         [](QWidget& window) {
             if (!X11TestWindow::showActive(window))
                 return false;
             window.showMinimized();
             return EventLoopWait::until([&] { return !window.windowHandle()->isExposed(); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 100);
        ASSERT_TRUE(c.prepare(window));
        const OtherApplication other;
        ASSERT_TRUE(EventLoopWait::until([&] { return other.isActive(); }));

        WindowPresenter::present(window);

        EXPECT_TRUE(EventLoopWait::until([&] { return isInFrontAndFocused(window); }));
    }
}
