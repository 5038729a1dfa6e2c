#pragma once

#include "PlatformService.h"

// Whether the desktop starts the program when the user logs in.
class LoginItem : public PlatformService<LoginItem> {
public:
    virtual ~LoginItem() = default;

    static LoginItem& system();

    virtual bool isEnabled() const = 0;
    // Each true when the change was made; a failure leaves the registration as it was as far as
    // the desktop allows, and isEnabled() tells what it is.
    virtual bool enable() = 0;
    virtual bool disable() = 0;
};
