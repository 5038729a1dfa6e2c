#pragma once

#include "PasteKeystroke.h"
#include "PlatformService.h"

// Typing on the user's behalf: the paste keystroke into the active window.
class SyntheticInput : public PlatformService<SyntheticInput> {
public:
    virtual ~SyntheticInput() = default;

    static SyntheticInput& system();

    // Whether synthetic key presses reach other applications (the display offers XTest).
    virtual bool isTrusted() const = 0;
    // The paste keystroke the active window takes (Ctrl+V when there is none).
    virtual PasteKeystroke activeWindowPasteKeystroke() const = 0;
    // Posts the keystroke with its own modifiers alone, even while the user still holds Alt,
    // Shift or Super.
    virtual void postPasteKeystroke(PasteKeystroke keystroke) = 0;
};
