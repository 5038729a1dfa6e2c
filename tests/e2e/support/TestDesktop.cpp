/*
 * Brings up a private X desktop in steps: pick a free display number derived from the process id,
 * start Xvfb there and wait on a pipe for it to report readiness, connect an inspector, then start
 * openbox and trayer and wait for the sign that each is up. start returns an error text at the
 * first step that fails and an empty one otherwise. stopAll, also run by the destructor, stops
 * them in reverse order, the X connection before the server. clientEnvironment gives every client
 * the display plus a home and runtime folder under the work folder.
 */
#include "TestDesktop.h"

#include "ShortCommand.h"
#include "Waiting.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Candidates start at 140 plus the process id modulo 700, and 40 consecutive numbers are tried;
// for pid 12345 that is 140 + 445 = 585, so displays 585 to 624.
constexpr int firstCandidateDisplay = 140;
constexpr int candidateSpread = 700;
constexpr int attempts = 40;
constexpr auto serverStartTimeout = std::chrono::seconds(15);

bool displayLooksTaken(int display) {
    // Either file marks the display as in use; such a number is skipped without starting Xvfb.
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display));
}

// Xvfb writes its display number to the descriptor once it accepts connections; end of file
// first means it gave up (another server got the display in the meantime).
bool serverReported(int descriptor) {
    const auto deadline = std::chrono::steady_clock::now() + serverStartTimeout;
    QByteArray received;
    // The number may arrive in pieces, so reading goes on until a newline; each poll waits only
    // for what is left of the one overall deadline.
    while (!received.contains('\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watch{descriptor, POLLIN, 0};
        // Zero means the deadline passed, negative an error; both fail the start.
        if (::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[32];
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        // Zero bytes is end of file: every write end is closed without a report.
        if (got <= 0)
            return false;
        received.append(buffer, got);
    }
    return true;
}

} // namespace

TestDesktop::TestDesktop(const QString& workFolder, QSize screen)
    : workFolder_(workFolder), screen_(screen) {
}

TestDesktop::~TestDesktop() {
    stopAll();
}

QString TestDesktop::start() {
    const int base = firstCandidateDisplay + static_cast<int>(::getpid() % candidateSpread);
    bool serverUp = false;
    for (int attempt = 0; attempt < attempts && !serverUp; ++attempt) {
        const int display = base + attempt;
        // startServer runs only when neither file exists, and the loop ends at the first server
        // that reports.
        serverUp = !displayLooksTaken(display) && startServer(display);
    }
    if (!serverUp)
        return QStringLiteral("no X server could be started");

    // displayName_ was set by the startServer call that succeeded.
    inspector_ = std::make_unique<DisplayInspector>(displayName_);
    if (!inspector_->isOpen())
        return QStringLiteral("cannot connect to %1").arg(displayName_);

    windowManager_ = startClient(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")},
                                 QStringLiteral("openbox.log"));
    // The window manager shows it is running by setting this EWMH property on the root window.
    if (!waiting::until([&] { return inspector_->rootHasProperty("_NET_SUPPORTING_WM_CHECK"); },
                        waiting::uiTimeout))
        return QStringLiteral("openbox did not start");

    // startClient ignores a failed start; the following wait for the tray selection catches it.
    trayHost_ = startClient(
        QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
         QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
         QStringLiteral("--height"), QStringLiteral("24"), QStringLiteral("--SetDockType"),
         QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false")},
        QStringLiteral("trayer.log"));
    if (!waiting::until([&] { return inspector_->selectionOwner("_NET_SYSTEM_TRAY_S0") != 0; },
                        waiting::uiTimeout))
        return QStringLiteral("trayer did not take the tray selection");
    return {};
}

bool TestDesktop::startServer(int display) {
    int readiness[2];
    // O_CLOEXEC keeps both ends out of other children; only fd 3, given explicitly below, reaches
    // Xvfb, matching -displayfd 3.
    if (::pipe2(readiness, O_CLOEXEC) != 0)
        return false;
    const QString name = QStringLiteral(":%1").arg(display);
    auto server = std::make_unique<ChildProcess>(
        QStringLiteral("Xvfb"),
        QStringList{name, QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(screen_.width()).arg(screen_.height()),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                    QStringLiteral("-displayfd"), QStringLiteral("3")},
        ChildProcess::inheritedEnvironment({}));
    server->setOutputPath(QDir(workFolder_).filePath(QStringLiteral("xvfb.log")));
    server->setDescriptorForFd3(readiness[1]);
    const bool started = server->start();
    ::close(readiness[1]);
    const bool ready = started && serverReported(readiness[0]);
    ::close(readiness[0]);
    if (!ready)
        return false;
    // server_ and displayName_ change only once Xvfb reported, so a failed attempt leaves them as
    // they were for the next display.
    server_ = std::move(server);
    displayName_ = name;
    return true;
}

ChildProcess::Environment TestDesktop::clientEnvironment() const {
    const QDir work(workFolder_);
    const QString home = work.filePath(QStringLiteral("desktop-home"));
    const QString runtime = work.filePath(QStringLiteral("desktop-runtime"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    // Owner-only access, as the XDG base directory rules require of XDG_RUNTIME_DIR.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto path = [](const QString& text) { return QFile::encodeName(text).toStdString(); };
    return ChildProcess::inheritedEnvironment({
        {"DISPLAY", displayName_.toStdString()},
        {"QT_QPA_PLATFORM", "xcb"},
        {"DBUS_SESSION_BUS_ADDRESS",
         "unix:path=" + path(work.filePath(QStringLiteral("no-session-bus")))},
        {"NO_AT_BRIDGE", "1"},
        {"HOME", path(home)},
        {"XDG_CONFIG_HOME", path(home + QStringLiteral("/.config"))},
        {"XDG_DATA_HOME", path(home + QStringLiteral("/.local/share"))},
        {"XDG_CACHE_HOME", path(home + QStringLiteral("/.cache"))},
        {"XDG_RUNTIME_DIR", path(runtime)},
    });
}

std::unique_ptr<ChildProcess> TestDesktop::startClient(const QString& program,
                                                       const QStringList& arguments,
                                                       const QString& logName) const {
    // The start result is not checked here; callers learn of a failure by waiting for what the
    // client should produce.
    auto client = std::make_unique<ChildProcess>(program, arguments, clientEnvironment());
    client->setOutputPath(QDir(workFolder_).filePath(logName));
    client->start();
    return client;
}

bool TestDesktop::saveScreenshot(const QString& path) const {
    // ImageMagick's import grabs the root window; success is exit status 0.
    return ShortCommand::run(QStringLiteral("import"),
                             {QStringLiteral("-window"), QStringLiteral("root"), path},
                             clientEnvironment())
        .succeeded();
}

void TestDesktop::stopAll() {
    // Each step is guarded because start can fail after any of them, leaving later members unset.
    if (trayHost_)
        trayHost_->stop();
    if (windowManager_)
        windowManager_->stop();
    // The connection goes before the server: Xlib ends the process when its server vanishes.
    inspector_.reset();
    if (server_)
        server_->stop();
}
