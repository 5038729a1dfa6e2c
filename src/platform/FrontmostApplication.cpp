/*
 * Returns the X11 implementation, created on the first call.
 */
#include "FrontmostApplication.h"

#include "X11FrontmostApplication.h"

FrontmostApplication& FrontmostApplication::system() {
    static X11FrontmostApplication application;
    return application;
}
