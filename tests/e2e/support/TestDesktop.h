#pragma once

#include "ChildProcess.h"
#include "DisplayInspector.h"
#include "WindowTree.h"

#include <QSize>
#include <QString>

#include <memory>

// A private X desktop for one test: Xvfb on a free display, openbox as window manager and
// trayer as tray host, all stopped again when the object goes. Several test programs run side by
// side, each on its own display.
class TestDesktop {
public:
    static constexpr QSize defaultScreen{1280, 800};

    // workFolder holds the logs and the desktop programs' home.
    explicit TestDesktop(const QString& workFolder, QSize screen = defaultScreen);
    ~TestDesktop();
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    // Empty on success, else what went wrong.
    QString start();
    QString displayName() const { return displayName_; }
    // For any X client started on this desktop: its display, the xcb platform plugin, and a
    // session bus address that leads nowhere, so no program finds a real desktop's services
    // (Qt then uses the XEmbed tray of trayer rather than a StatusNotifier host).
    ChildProcess::Environment clientEnvironment() const;
    const DisplayInspector& inspector() const { return *inspector_; }
    WindowTree windowTree() const { return WindowTree(inspector_->windows()); }
    // Writes a PNG of the whole screen; false when it could not.
    bool saveScreenshot(const QString& path) const;

private:
    bool startServer(int display);
    std::unique_ptr<ChildProcess> startClient(const QString& program, const QStringList& arguments,
                                              const QString& logName) const;
    void stopAll();

    QString workFolder_;
    QSize screen_;
    QString displayName_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<DisplayInspector> inspector_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> trayHost_;
};
