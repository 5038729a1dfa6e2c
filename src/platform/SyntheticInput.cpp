/*
 * Every caller shares one X11 implementation, built on first call.
 */
#include "SyntheticInput.h"

#include "X11SyntheticInput.h"

SyntheticInput& SyntheticInput::system() {
    static X11SyntheticInput input;
    return input;
}
