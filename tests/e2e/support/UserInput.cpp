/*
 * Each action runs one xdotool command through ShortCommand with the environment given at
 * construction, and reports whether xdotool exited with status 0.
 */
#include "UserInput.h"

#include "ShortCommand.h"

UserInput::UserInput(ChildProcess::Environment environment) : environment_(std::move(environment)) {
}

bool UserInput::xdotool(const QStringList& arguments) const {
    // Uses the default 10-second timeout; an xdotool that overruns leaves no exit status, and
    // succeeded is then false.
    return ShortCommand::run(QStringLiteral("xdotool"), arguments, environment_).succeeded();
}

bool UserInput::press(const QString& keys) const {
    return xdotool({QStringLiteral("key"), keys});
}

bool UserInput::hold(const QString& key) const {
    return xdotool({QStringLiteral("keydown"), key});
}

bool UserInput::release(const QString& key) const {
    return xdotool({QStringLiteral("keyup"), key});
}

bool UserInput::type(const QString& text) const {
    // Waits 60 ms between keystrokes.
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

bool UserInput::moveMouse(QPoint position) const {
    // Not --sync: that waits for the pointer to move, forever when it is already there.
    return xdotool({QStringLiteral("mousemove"), QString::number(position.x()),
                    QString::number(position.y())});
}

bool UserInput::click() const {
    // Presses and releases button 1 wherever the pointer is.
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

bool UserInput::moveWindow(unsigned long window, QPoint to) const {
    // --sync waits until the window has reached its new place.
    return xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(window),
                    QString::number(to.x()), QString::number(to.y())});
}

bool UserInput::activate(unsigned long window) const {
    return xdotool(
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
}
