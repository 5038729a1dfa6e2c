#pragma once

#include "ClipboardMonitor.h"

#include <QObject>

#include <memory>

class GlobalHotKey;
class StatusBarController;

// Owns what lives for the whole run (the tray menu, the clipboard monitor, the two global hot
// keys) and puts it to work once the event loop runs.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // Creates the monitor now, so that whatever is on the clipboard at launch is never recorded.
    AppDelegate();
    ~AppDelegate() override;

    // For tests: null until launching has finished.
    StatusBarController* statusBar() const { return statusBar_.get(); }

public slots:
    // Tray menu, monitor, Super+Shift+V and Super+Shift+B, in this order. Opens no window and
    // leaves the store to be created at its first use.
    void applicationDidFinishLaunching();
    void applicationWillTerminate();

private:
    std::unique_ptr<StatusBarController> statusBar_;
    ClipboardMonitor monitor_;
    std::unique_ptr<GlobalHotKey> mainHotKey_;
    std::unique_ptr<GlobalHotKey> snippetsHotKey_;
};
