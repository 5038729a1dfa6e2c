#pragma once

#include <QtGui/qguiapplication_platform.h>

// The X connection Qt runs on, for the facilities Qt does not offer itself.
class X11Display {
public:
    X11Display() = delete;

    // nullptr when the application does not run on X11 (offscreen, Wayland) or has no
    // QGuiApplication yet.
    static Display* current();
};
