#pragma once

#include "DesktopEntryPicker.h"

class QWidget;

// The settings window: built at the first request, then kept for the rest of the run. Closing it
// only hides it, so it comes back with the same state, size and place.
class PreferencesWindowController {
public:
    static PreferencesWindowController& shared();

    // Builds the window on the first call (centred then, and only then) and brings it in front
    // with the focus on every call.
    void show();

    // Null until the first show().
    QWidget* window() const { return window_; }

private:
    PreferencesWindowController() = default;

    DesktopEntryPicker picker_;
    // Never deleted: the window lives as long as the process.
    QWidget* window_ = nullptr;
};
