#pragma once

#include "X11WindowClass.h"

#include <QString>
#include <QtGui/qguiapplication_platform.h>

#include <optional>

// Reading the properties of top-level windows that window managers and toolkits set.
class X11Window {
public:
    X11Window() = delete;

    using ID = unsigned long; // Xlib's Window

    // The window the window manager has activated (EWMH _NET_ACTIVE_WINDOW) while it is on
    // screen; absent when there is none, as happens briefly while the focus moves.
    static std::optional<ID> active(Display* display);
    // A UTF8_STRING property such as _GTK_APPLICATION_ID; absent when unset or empty.
    static std::optional<QString> utf8Property(Display* display, ID window, const char* name);
    static std::optional<X11WindowClass> windowClass(Display* display, ID window);
};
