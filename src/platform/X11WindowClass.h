#pragma once

#include <QString>

// The two names of a window's WM_CLASS property.
struct X11WindowClass {
    QString instance;
    QString className;
};
