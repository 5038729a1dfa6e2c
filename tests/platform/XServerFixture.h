#pragma once

#include <string>
#include <sys/types.h>

// A private X desktop for tests: Xvfb on a display number the server picks itself (so parallel
// tests never collide), with the openbox window manager, which the EWMH active-window tests need.
// Needs nothing but POSIX and Xlib, so it can run before any QApplication exists. Both processes
// die with the test process even when it crashes.
class XServerFixture {
public:
    XServerFixture() = default;
    ~XServerFixture();
    XServerFixture(const XServerFixture&) = delete;
    XServerFixture& operator=(const XServerFixture&) = delete;

    // Starts the server and the window manager and waits until both are ready. False, with
    // everything stopped again, when either fails within a few seconds.
    bool start();
    void stop();

    // The DISPLAY value of the server (":N"); empty while it is not running.
    const std::string& display() const { return display_; }

private:
    bool startServer();
    bool startWindowManager();

    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
    std::string scratchFolder_; // the window manager's own config, cache and data folders
};
