#pragma once

class QWidget;

// Showing one of the program's windows in front of all others, with the keyboard focus.
class WindowPresenter {
public:
    WindowPresenter() = delete;

    // Moves the window, at its present size, to the centre of the screen the user is working on:
    // the one under the pointer, which was just on the tray menu.
    static void centreOnPointerScreen(QWidget& window);

    // Shows the window (restoring it when minimised), raises and activates it. The activation is
    // asked of the window manager in the user's name: the user opened the window from the tray,
    // yet the window manager's rules for a program's own request would often leave it behind the
    // application that was active.
    static void present(QWidget& window);
};
