#pragma once

#include <functional>

// Runs the event loop until a condition holds: how the X11 tests wait for the X server, the
// window manager and the event filters to do their part.
class EventLoopWait {
public:
    EventLoopWait() = delete;

    // False when the condition still fails after five seconds, far more than any step needs.
    static bool until(const std::function<bool()>& condition);
};
