#pragma once

#include <QWidget>

// Top-level test windows on the X server: naming them as other applications do, and bringing
// them to the front the way the window manager records it.
class X11TestWindow {
public:
    X11TestWindow() = delete;

    static void setWindowClass(QWidget& window, const char* instance, const char* className);
    static void setUtf8Property(QWidget& window, const char* name, const QByteArray& value);
    // Shows the window and waits until it has the input focus and is the EWMH active window.
    static bool showActive(QWidget& window);
};
