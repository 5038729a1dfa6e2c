#include "PreferencesWindowController.h"

#include "PreferencesView.h"
#include "WindowPresenter.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

PreferencesWindowController& PreferencesWindowController::shared() {
    static PreferencesWindowController controller;
    return controller;
}

void PreferencesWindowController::show() {
    if (!window_) {
        window_ = new PreferencesView(picker_);
        window_->setWindowTitle(QStringLiteral("Korvela — Настройки"));
        window_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint);
        window_->setFixedSize(460, 560);
        // On the screen the user is looking at: the one with the pointer, which was just on the
        // tray menu.
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        QRect frame = window_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
    WindowPresenter::present(*window_);
}
