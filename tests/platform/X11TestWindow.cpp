/*
 * Helpers that write X properties on a QWidget's native window through X11Display::current().
 * winId() creates the native window when it does not exist yet, so names can be set before
 * showing. showActive activates the window through an external xdotool and then waits until Qt and
 * the X side agree.
 */
#include "X11TestWindow.h"

#include "EventLoopWait.h"
#include "X11Display.h"
#include "X11Window.h"

#include <QApplication>
#include <QProcess>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

void X11TestWindow::setWindowClass(QWidget& window, const char* instance, const char* className) {
    // The const_cast is needed only because XClassHint's fields are non-const. XSetClassHint reads
    // them.
    XClassHint hint{const_cast<char*>(instance), const_cast<char*>(className)};
    XSetClassHint(X11Display::current(), window.winId(), &hint);
}

void X11TestWindow::setUtf8Property(QWidget& window, const char* name, const QByteArray& value) {
    Display* display = X11Display::current();
    XChangeProperty(display, window.winId(), XInternAtom(display, name, False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.constData()), int(value.size()));
}

bool X11TestWindow::showActive(QWidget& window) {
    // Activated as a pager would: window managers may refuse a new application's own request
    // (focus-stealing prevention when it has no user time yet).
    window.show();
    // The window is waited for until it is exposed, so xdotool is given a window that is already
    // mapped.
    if (!EventLoopWait::until([&] { return window.windowHandle()->isExposed(); }))
        return false;
    if (QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowactivate"), QString::number(window.winId())}) != 0)
        return false;
    // Both views must agree: Qt's active widget and the active window read from the display.
    return EventLoopWait::until([&] {
        return QApplication::activeWindow() == &window &&
               X11Window::active(X11Display::current()) == window.winId();
    });
}
