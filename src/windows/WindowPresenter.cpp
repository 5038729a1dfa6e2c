#include "WindowPresenter.h"

#include "X11WindowActivation.h"

#include <QWidget>

void WindowPresenter::present(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    X11WindowActivation::activate(window.winId());
}
