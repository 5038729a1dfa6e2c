#include "PreferencesWindowController.h"

#include "PreferencesView.h"
#include "WindowPresenter.h"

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
        WindowPresenter::centreOnPointerScreen(*window_);
    }
    WindowPresenter::present(*window_);
}
