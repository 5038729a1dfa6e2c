#include "X11WindowActivation.h"

#include "X11Display.h"

#include <X11/Xlib.h>

bool X11WindowActivation::activate(X11Window::ID window) {
    Display* display = X11Display::current();
    if (!display || window == None)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // source indication: a pager, i.e. the user's own choice
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = None; // no window of ours is active that would hand over
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    return true;
}
