#pragma once

#include "X11Window.h"

// Bringing a top-level window of ours to the front with the input focus.
class X11WindowActivation {
public:
    X11WindowActivation() = delete;

    // Asks the window manager to activate the window (EWMH _NET_ACTIVE_WINDOW) on behalf of the
    // user, as a pager or task bar does: window managers grant that request even where their
    // focus-stealing prevention refuses a program's own. False when the application does not run
    // on X11; the window manager acts on the request later, once it has read it.
    static bool activate(X11Window::ID window);
};
