/*
 * Runs the program under test as a child process whose home and XDG folders all lie under one
 * korvela subfolder of the work folder, layered over the test desktop's client environment.
 * Settings go into a JSON file in that config tree before the start. start builds the command from
 * the optional launcher and the executable, and waitUntilWatching then polls the desktop's window
 * tree for Qt's selection-owner window. The accessors report on the last started process and give
 * 0, false, an empty text or no exit status before any start.
 */
#include "KorvelaProcess.h"

#include "TestDesktop.h"
#include "Waiting.h"

#include <QDir>
#include <QJsonDocument>
#include <QSaveFile>

#include <thread>

namespace {

// Makes sure the folder exists, missing parents included, before its path is handed out.
QString subfolder(const QString& parent, const QString& name) {
    const QString path = QDir(parent).filePath(name);
    QDir().mkpath(path);
    return path;
}

} // namespace

KorvelaProcess::KorvelaProcess(const TestDesktop& desktop, const QString& workFolder)
    : desktop_(desktop), folder_(subfolder(workFolder, QStringLiteral("korvela"))) {
}

// QSaveFile writes to a temporary file and replaces defaults.json only on commit, so the program
// never reads a half-written file; when opening fails nothing is written.
void KorvelaProcess::writeSettings(const QJsonObject& settings) const {
    QSaveFile file(
        subfolder(subfolder(folder_, QStringLiteral("config")), QStringLiteral("Korvela")) +
        QStringLiteral("/defaults.json"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(settings).toJson());
        file.commit();
    }
}

ChildProcess::Environment KorvelaProcess::environment() const {
    const auto path = [this](const QString& name) {
        return QFile::encodeName(subfolder(folder_, name)).toStdString();
    };
    // Later assignments win: the desktop's HOME and XDG folders are replaced by this program's
    // own, and variables from setEnvironment replace both.
    ChildProcess::Environment environment = desktop_.clientEnvironment();
    environment["HOME"] = path(QStringLiteral("home"));
    environment["XDG_DATA_HOME"] = path(QStringLiteral("data"));
    environment["XDG_CONFIG_HOME"] = path(QStringLiteral("config"));
    environment["XDG_CACHE_HOME"] = path(QStringLiteral("cache"));
    for (const auto& [name, value] : environment_)
        environment[name] = value;
    return environment;
}

bool KorvelaProcess::start() {
    // With launcher {"env", "A=1"} the command becomes env A=1 followed by the executable:
    // takeFirst makes env the program and leaves the rest as its arguments; with no launcher the
    // executable itself is the program.
    QStringList command = launcher_ + QStringList{QStringLiteral(KORVELA_EXECUTABLE)};
    process_ = std::make_unique<ChildProcess>(command.takeFirst(), command, environment());
    process_->setOutputPath(QDir(folder_).filePath(QStringLiteral("korvela.log")));
    return process_->start();
}

std::unique_ptr<ChildProcess> KorvelaProcess::startAnotherCopy() const {
    // Runs the executable directly, without the launcher; null when it could not be started.
    auto copy = std::make_unique<ChildProcess>(QStringLiteral(KORVELA_EXECUTABLE), QStringList(),
                                               environment());
    copy->setOutputPath(QDir(folder_).filePath(QStringLiteral("another-copy.log")));
    return copy->start() ? std::move(copy) : nullptr;
}

bool KorvelaProcess::waitUntilWatching() {
    // Qt creates this window while it sets up the application object, just before the program
    // takes the clipboard's state; a few polls later the watch is surely running.
    const bool connected = waiting::until(
        [&] {
            // Both must hold in the same poll, so a window left by a program that has already
            // exited does not count.
            return isRunning() &&
                   desktop_.windowTree().named(QStringLiteral("Qt Selection Owner for korvela"));
        },
        waiting::uiTimeout);
    // The second isRunning check fails a program that died during the settle time.
    if (connected)
        std::this_thread::sleep_for(waiting::settleTime);
    return connected && isRunning();
}

qint64 KorvelaProcess::pid() const {
    return process_ ? process_->pid() : 0;
}

bool KorvelaProcess::isRunning() {
    return process_ && process_->isRunning();
}

std::optional<int> KorvelaProcess::waitForExit(std::chrono::milliseconds timeout) {
    return process_ ? process_->waitForExit(timeout) : std::nullopt;
}

QString KorvelaProcess::configFolder() const {
    return QDir(folder_).filePath(QStringLiteral("config"));
}

// Matches XDG_DATA_HOME as environment() sets it, the data folder under folder_.
QString KorvelaProcess::databasePath() const {
    return QDir(folder_).filePath(QStringLiteral("data/Korvela/korvela.sqlite"));
}

QString KorvelaProcess::output() const {
    return process_ ? process_->output() : QString();
}
