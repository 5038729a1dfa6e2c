#pragma once

#include "ChildProcess.h"

#include <QPoint>
#include <QString>
#include <QStringList>

// The user's keyboard and mouse on the test desktop, through xdotool (synthetic input, as the
// X server sees a real user's).
class UserInput {
public:
    explicit UserInput(ChildProcess::Environment environment);

    // Key names as xdotool knows them: "super+shift+v", "1", "Up", "Return", "Escape".
    bool press(const QString& keys) const;
    bool hold(const QString& key) const;
    bool release(const QString& key) const;
    bool type(const QString& text) const;
    bool moveMouse(QPoint position) const;
    bool click() const;
    // Drags a top-level window, as the user would by its title bar, so its frame's corner is there.
    bool moveWindow(unsigned long window, QPoint to) const;
    // Makes the window the active one and waits until the window manager says it is.
    bool activate(unsigned long window) const;

private:
    bool xdotool(const QStringList& arguments) const;

    ChildProcess::Environment environment_;
};
