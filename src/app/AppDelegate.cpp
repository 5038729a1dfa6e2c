#include "AppDelegate.h"

#include "GlobalHotKey.h"
#include "PasteService.h"
#include "StatusBarController.h"
#include "SyntheticInput.h"

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching() {
    statusBar_ = std::make_unique<StatusBarController>();
    monitor_.start();
    // The hot keys belong to this delegate and end with it, so their actions never outlive it.
    // Super, not Ctrl: Ctrl+Shift+V is every terminal's paste key and would be taken from them.
    mainHotKey_ = std::make_unique<GlobalHotKey>(Qt::Key_V, Qt::MetaModifier | Qt::ShiftModifier,
                                                 [this] { statusBar_->popUpMenuAtCursor(); });
    snippetsHotKey_ =
        std::make_unique<GlobalHotKey>(Qt::Key_B, Qt::MetaModifier | Qt::ShiftModifier,
                                       [this] { statusBar_->popUpSnippetsAtCursor(); });
    if (!SyntheticInput::shared().isTrusted())
        PasteService::requestAccessibility();
}

void AppDelegate::applicationWillTerminate() {
    monitor_.stop();
}
