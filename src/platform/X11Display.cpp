/*
 * Finds Qt's own X connection through its native X11 interface, giving nullptr at each missing
 * step.
 */
#include "X11Display.h"

#include <QGuiApplication>

Display* X11Display::current() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
