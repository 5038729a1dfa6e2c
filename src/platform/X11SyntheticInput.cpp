#include "X11SyntheticInput.h"

#include "X11Display.h"
#include "X11Keyboard.h"
#include "X11Window.h"

#include <QStringList>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

bool hasXTest(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
}

// XTest events combine with the keys the user still holds (Alt while choosing plain text, say):
// let go of every held modifier key first so that only ours count.
void releaseHeldModifiers(Display* display) {
    char keys[32] = {};
    XQueryKeymap(display, keys);
    for (const X11Keyboard::KeyCodes& modifierKeys : X11Keyboard::modifierKeys(display)) {
        for (const KeyCode key : modifierKeys) {
            if (keys[key / 8] & (1 << (key % 8)))
                XTestFakeKeyEvent(display, key, False, CurrentTime);
        }
    }
}

bool activeWindowPastesWithShift(Display* display) {
    const std::optional<X11Window::ID> window = X11Window::active(display);
    if (!window)
        return false;
    const std::optional<X11WindowClass> windowClass = X11Window::windowClass(display, *window);
    return windowClass && X11SyntheticInput::pastesWithShift(*windowClass);
}

} // namespace

bool X11SyntheticInput::isTrusted() const {
    Display* display = X11Display::current();
    return display && hasXTest(display);
}

bool X11SyntheticInput::pastesWithShift(const X11WindowClass& windowClass) {
    static const QStringList terminals{
        QStringLiteral("xterm"),     QStringLiteral("gnome-terminal"),
        QStringLiteral("konsole"),   QStringLiteral("xfce4-terminal"),
        QStringLiteral("alacritty"), QStringLiteral("kitty"),
        QStringLiteral("tilix"),     QStringLiteral("terminator"),
        QStringLiteral("urxvt"),     QStringLiteral("st"),
        QStringLiteral("wezterm"),   QStringLiteral("foot"),
    };
    return terminals.contains(windowClass.instance, Qt::CaseInsensitive) ||
           terminals.contains(windowClass.className, Qt::CaseInsensitive);
}

void X11SyntheticInput::postPasteKeystroke() {
    Display* display = X11Display::current();
    if (!display || !hasXTest(display))
        return;
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    const KeyCode v = XKeysymToKeycode(display, XK_v);
    if (control == 0 || v == 0)
        return;
    const bool withShift = shift != 0 && activeWindowPastesWithShift(display);

    releaseHeldModifiers(display);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    if (withShift)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, v, True, CurrentTime);
    XTestFakeKeyEvent(display, v, False, CurrentTime);
    if (withShift)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
}
