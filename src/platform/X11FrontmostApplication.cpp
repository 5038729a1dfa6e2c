#include "X11FrontmostApplication.h"

#include "DesktopEntries.h"
#include "X11Display.h"
#include "X11Window.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

std::optional<QString> X11FrontmostApplication::bundleID() const {
    Display* display = X11Display::current();
    if (!display)
        return std::nullopt;
    const std::optional<X11Window::ID> window = X11Window::active(display);
    if (!window)
        return std::nullopt;
    // Toolkits that know their desktop entry say so on the window; otherwise the entry is found
    // by the window's class, as docks and task bars find it.
    for (const char* property : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"}) {
        if (std::optional<QString> id = X11Window::utf8Property(display, *window, property))
            return id;
    }
    const std::optional<X11WindowClass> windowClass = X11Window::windowClass(display, *window);
    if (!windowClass)
        return std::nullopt;
    if (std::optional<QString> id = DesktopEntries::idForWindowClass(*windowClass))
        return id;
    if (windowClass->className.isEmpty())
        return std::nullopt;
    return windowClass->className;
}

bool X11FrontmostApplication::isThisProgram() const {
    Display* display = X11Display::current();
    const std::optional<X11Window::ID> active = display ? X11Window::active(display) : std::nullopt;
    if (!active)
        return false;
    // Only windows that have an X window already: winId() would create one for the others.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [&](const QWindow* window) {
        return window->handle() && window->winId() == *active;
    });
}
