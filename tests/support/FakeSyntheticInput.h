#pragma once

#include "InstalledDouble.h"
#include "SyntheticInput.h"

#include <atomic>

// Counts the paste keystrokes the program posts; trusted unless a test says otherwise.
class FakeSyntheticInput : public InstalledDouble<SyntheticInput> {
public:
    bool isTrusted() const override { return trusted_; }
    void setTrusted(bool trusted) { trusted_ = trusted; }
    void postPasteKeystroke() override { ++keystrokes_; }
    int keystrokes() const { return keystrokes_; }

private:
    std::atomic<bool> trusted_ = true;
    std::atomic<int> keystrokes_ = 0;
};
