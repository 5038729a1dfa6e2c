#pragma once

#include "SyntheticInput.h"
#include "X11WindowClass.h"

// Key presses through the XTest extension, delivered as if typed on the keyboard.
class X11SyntheticInput : public SyntheticInput {
public:
    bool isTrusted() const override;
    PasteKeystroke activeWindowPasteKeystroke() const override;
    void postPasteKeystroke(PasteKeystroke keystroke) override;

    // Terminal emulators are known by their WM_CLASS; every other window pastes on Ctrl+V.
    static PasteKeystroke pasteKeystrokeOf(const X11WindowClass& windowClass);
};
