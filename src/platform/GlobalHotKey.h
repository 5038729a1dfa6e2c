#pragma once

#include <Qt>

#include <functional>
#include <memory>

// A key combination registered for the whole desktop for as long as this object lives. The
// action runs on the main thread at each key press. A registration the system refuses (another
// client holds the key, no X server) stays silent: the action simply never runs.
class GlobalHotKey {
public:
    GlobalHotKey(Qt::Key key, Qt::KeyboardModifiers modifiers, std::function<void()> onKeyDown);
    ~GlobalHotKey();
    GlobalHotKey(const GlobalHotKey&) = delete;
    GlobalHotKey& operator=(const GlobalHotKey&) = delete;

    bool isRegistered() const;

private:
    class Registration;
    std::unique_ptr<Registration> registration_;
};
