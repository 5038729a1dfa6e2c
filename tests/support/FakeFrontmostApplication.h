#pragma once

#include "FrontmostApplication.h"
#include "InstalledDouble.h"

// The active application as a test sets it; none by default.
class FakeFrontmostApplication : public InstalledDouble<FrontmostApplication> {
public:
    std::optional<QString> bundleID() const override { return bundleID_; }
    void setBundleID(std::optional<QString> bundleID) { bundleID_ = std::move(bundleID); }
    bool isThisProgram() const override { return isThisProgram_; }
    void setThisProgram(bool isThisProgram) { isThisProgram_ = isThisProgram; }

private:
    std::optional<QString> bundleID_;
    bool isThisProgram_ = false;
};
