#pragma once

#include "SyntheticInput.h"
#include "X11WindowClass.h"

// Key presses through the XTest extension, delivered as if typed on the keyboard.
class X11SyntheticInput : public SyntheticInput {
public:
    bool isTrusted() const override;
    void postPasteKeystroke() override;

    // Terminal emulators take Ctrl+V as a control character; they paste on Ctrl+Shift+V.
    static bool pastesWithShift(const X11WindowClass& windowClass);
};
