#pragma once

#include <chrono>
#include <optional>
#include <thread>

// Waiting, with a deadline, for something that another process does in its own time.
namespace waiting {

using namespace std::chrono_literals;

// A copy is picked up at the program's next clipboard poll (every half second); the rest is
// slack for a machine that runs many tests at once.
constexpr std::chrono::milliseconds captureTimeout = 5s;
// How long a copy that must not be recorded is given to show up all the same: several polls.
constexpr std::chrono::milliseconds settleTime = 1500ms;
// Windows, menus, pastes and process ends.
constexpr std::chrono::milliseconds uiTimeout = 10s;
// Text recognition of an image takes seconds, more while other tests load the machine.
constexpr std::chrono::milliseconds recognitionTimeout = 90s;

constexpr std::chrono::milliseconds pollInterval = 50ms;

// Calls the probe until it yields a value or the time is up; the last answer either way.
template <class Probe>
auto until(Probe probe, std::chrono::milliseconds timeout) -> decltype(probe()) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto answer = probe();
        if (answer || std::chrono::steady_clock::now() >= deadline)
            return answer;
        std::this_thread::sleep_for(pollInterval);
    }
}

} // namespace waiting
