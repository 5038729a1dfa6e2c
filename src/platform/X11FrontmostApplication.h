#pragma once

#include "FrontmostApplication.h"

// The application of the window the window manager has activated, named by its application id.
class X11FrontmostApplication : public FrontmostApplication {
public:
    std::optional<QString> bundleID() const override;
    bool isThisProgram() const override;
};
