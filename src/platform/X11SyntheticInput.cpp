/*
 * Posts paste keystrokes through XTest and picks the keystroke the active window expects.
 * activeWindowPasteKeystroke reads the active window's WM_CLASS and hands it to pasteKeystrokeOf,
 * which matches it against known terminal names and otherwise gives Ctrl+V. postPasteKeystroke
 * turns a keystroke into key codes, lets go of held modifiers, then presses and releases the keys.
 */
#include "X11SyntheticInput.h"

#include "X11Display.h"
#include "X11Keyboard.h"
#include "X11Window.h"

#include <QStringList>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Only the presence of XTest matters; the event and error bases and the version are discarded.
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
            // XQueryKeymap fills 256 bits, one per key code, and sets bit key%8 of byte key/8
            // while that key is down; key code 37, say, is bit 5 of byte 4.
            if (keys[key / 8] & (1 << (key % 8)))
                XTestFakeKeyEvent(display, key, False, CurrentTime);
        }
    }
}

// A WM_CLASS name as the terminal lists below spell it: lowercase, without a reverse-domain
// prefix (org.wezfurlong.wezterm) or a terminal-type suffix (st-256color).
QString terminalNameOf(const QString& wmClassName) {
    QString name = wmClassName.toLower();
    // lastIndexOf gives -1 when there is no dot, so mid(0) keeps the whole name.
    name = name.mid(name.lastIndexOf(u'.') + 1);
    if (name.endsWith(QLatin1String("-256color")))
        name.chop(int(qstrlen("-256color")));
    return name;
}

// A window counts as a terminal when either its instance name or its class name matches.
bool namesAny(const X11WindowClass& windowClass, const QStringList& terminals) {
    return terminals.contains(terminalNameOf(windowClass.instance)) ||
           terminals.contains(terminalNameOf(windowClass.className));
}

} // namespace

bool X11SyntheticInput::isTrusted() const {
    Display* display = X11Display::current();
    return display && hasXTest(display);
}

PasteKeystroke X11SyntheticInput::pasteKeystrokeOf(const X11WindowClass& windowClass) {
    static const QStringList primaryOnly{
        QStringLiteral("xterm"),
        QStringLiteral("uxterm"),
        QStringLiteral("urxvt"),
    };
    static const QStringList controlShiftV{
        QStringLiteral("gnome-terminal"), QStringLiteral("konsole"),
        QStringLiteral("xfce4-terminal"), QStringLiteral("mate-terminal"),
        QStringLiteral("lxterminal"),     QStringLiteral("qterminal"),
        QStringLiteral("terminology"),    QStringLiteral("alacritty"),
        QStringLiteral("kitty"),          QStringLiteral("tilix"),
        QStringLiteral("terminator"),     QStringLiteral("st"),
        QStringLiteral("wezterm"),        QStringLiteral("foot"),
    };
    // The primary-only list is checked first, so a name in both lists would get Shift+Insert.
    if (namesAny(windowClass, primaryOnly))
        return PasteKeystroke::shiftInsertFromPrimary;
    if (namesAny(windowClass, controlShiftV))
        return PasteKeystroke::controlShiftV;
    return PasteKeystroke::controlV;
}

PasteKeystroke X11SyntheticInput::activeWindowPasteKeystroke() const {
    Display* display = X11Display::current();
    const std::optional<X11Window::ID> window = display ? X11Window::active(display) : std::nullopt;
    const std::optional<X11WindowClass> windowClass =
        window ? X11Window::windowClass(display, *window) : std::nullopt;
    // Any missing step (no display, no active window, no WM_CLASS) falls back to Ctrl+V.
    return windowClass ? pasteKeystrokeOf(*windowClass) : PasteKeystroke::controlV;
}

void X11SyntheticInput::postPasteKeystroke(PasteKeystroke keystroke) {
    Display* display = X11Display::current();
    // Without XTest nothing is posted, and the caller is not told.
    if (!display || !hasXTest(display))
        return;
    QList<KeySym> modifiers;
    KeySym key = XK_v;
    switch (keystroke) {
    case PasteKeystroke::controlV:
        modifiers = {XK_Control_L};
        break;
    case PasteKeystroke::controlShiftV:
        modifiers = {XK_Control_L, XK_Shift_L};
        break;
    case PasteKeystroke::shiftInsertFromPrimary:
        modifiers = {XK_Shift_L};
        key = XK_Insert;
        break;
    }
    QList<KeyCode> codes;
    for (const KeySym symbol : modifiers)
        codes << XKeysymToKeycode(display, symbol);
    codes << XKeysymToKeycode(display, key);
    // XKeysymToKeycode gives 0 for a keysym the current keymap lacks; then nothing is sent rather
    // than a partial chord.
    if (codes.contains(KeyCode(0)))
        return;

    releaseHeldModifiers(display);
    // Modifiers come first in the list, so they go down before the key.
    for (const KeyCode code : codes)
        XTestFakeKeyEvent(display, code, True, CurrentTime);
    // Released in reverse order, the key comes up before its modifiers.
    for (auto code = codes.crbegin(); code != codes.crend(); ++code)
        XTestFakeKeyEvent(display, *code, False, CurrentTime);
    // Xlib buffers the fake events; the flush sends them now rather than at some later Xlib call.
    XFlush(display);
}
