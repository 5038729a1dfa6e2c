#pragma once

#include "PlatformService.h"

#include <QString>

#include <optional>

// The application the user is working in: the owner of the active window.
class FrontmostApplication : public PlatformService<FrontmostApplication> {
public:
    virtual ~FrontmostApplication() = default;

    static FrontmostApplication& system();

    // Its application identifier (the desktop-entry id where one matches, so that it equals what
    // the settings window stores for the same application); absent without an active window.
    virtual std::optional<QString> bundleID() const = 0;
    // Whether the active window is one of this program's own.
    virtual bool isThisProgram() const = 0;
};
