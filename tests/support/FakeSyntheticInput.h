#pragma once

#include "InstalledDouble.h"
#include "SyntheticInput.h"

#include <atomic>

// Counts the paste keystrokes the program posts; trusted unless a test says otherwise. The active
// window pastes on Ctrl+V unless a test says otherwise.
class FakeSyntheticInput : public InstalledDouble<SyntheticInput> {
public:
    bool isTrusted() const override { return trusted_; }
    void setTrusted(bool trusted) { trusted_ = trusted; }
    PasteKeystroke activeWindowPasteKeystroke() const override { return activeWindowKeystroke_; }
    void setActiveWindowPasteKeystroke(PasteKeystroke keystroke) {
        activeWindowKeystroke_ = keystroke;
    }
    void postPasteKeystroke(PasteKeystroke keystroke) override {
        lastKeystroke_ = keystroke;
        ++keystrokes_;
    }
    int keystrokes() const { return keystrokes_; }
    PasteKeystroke lastKeystroke() const { return lastKeystroke_; }

private:
    std::atomic<bool> trusted_ = true;
    std::atomic<int> keystrokes_ = 0;
    std::atomic<PasteKeystroke> activeWindowKeystroke_ = PasteKeystroke::controlV;
    std::atomic<PasteKeystroke> lastKeystroke_ = PasteKeystroke::controlV;
};
