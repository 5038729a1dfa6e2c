/*
 * Positions and brings forward top-level windows. One function centres a window on the screen
 * under the pointer. The other clears its minimised state, then shows, raises and activates it,
 * both through Qt and through X11WindowActivation.
 */
#include "WindowPresenter.h"

#include "X11WindowActivation.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void WindowPresenter::centreOnPointerScreen(QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen under the pointer and no primary screen, the window stays where it is.
    if (!screen)
        return;
    // frameGeometry includes the window decorations, so the whole frame is centred in the screen's
    // available area.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void WindowPresenter::present(QWidget& window) {
    // Only the minimised bit is cleared; a maximised or full-screen state is kept.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    X11WindowActivation::activate(window.winId());
}
