#pragma once

#include <QList>
#include <QtGui/qguiapplication_platform.h>

#include <array>

// The keyboard's modifier map: which keys act as Shift, Lock, Control and Mod1 to Mod5.
class X11Keyboard {
public:
    X11Keyboard() = delete;

    using KeyCodes = QList<unsigned char>;

    // The key codes of each of the eight modifiers, in the order of their mask bits.
    static std::array<KeyCodes, 8> modifierKeys(Display* display);
};
