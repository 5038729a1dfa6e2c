#pragma once

#include "PlatformService.h"

// Typing on the user's behalf: the paste keystroke into the active window.
class SyntheticInput : public PlatformService<SyntheticInput> {
public:
    virtual ~SyntheticInput() = default;

    static SyntheticInput& system();

    // Whether synthetic key presses reach other applications (the display offers XTest).
    virtual bool isTrusted() const = 0;
    // Posts the paste keystroke (Ctrl+V; Ctrl+Shift+V in terminals) with Ctrl as the only
    // modifier, even while the user still holds Alt or Shift.
    virtual void postPasteKeystroke() = 0;
};
