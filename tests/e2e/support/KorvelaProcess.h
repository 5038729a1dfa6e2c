#pragma once

#include "ChildProcess.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class TestDesktop;

// The program under test, run on a test desktop with a home, data, config and cache folder of
// its own, so that every run starts with no history and no settings.
class KorvelaProcess {
public:
    KorvelaProcess(const TestDesktop& desktop, const QString& workFolder);

    // Settings written before the start, as the settings window would have left them.
    void writeSettings(const QJsonObject& settings) const;
    // For the next start: a command that runs the program (its path is appended), and variables
    // added to its environment.
    void setLauncher(const QStringList& launcher) { launcher_ = launcher; }
    void setEnvironment(const ChildProcess::Environment& variables) { environment_ = variables; }
    bool start();
    // One more copy in the same session and folders, started as the user would start it again
    // while the first runs; its output goes to a log of its own.
    std::unique_ptr<ChildProcess> startAnotherCopy() const;
    // Once its X connection is up and its clipboard watch has had time to take the clipboard's
    // state as it found it.
    bool waitUntilWatching();
    qint64 pid() const;
    bool isRunning();
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    QString databasePath() const;
    // Its $XDG_CONFIG_HOME.
    QString configFolder() const;
    QString output() const;

private:
    ChildProcess::Environment environment() const;

    const TestDesktop& desktop_;
    QString folder_;
    std::unique_ptr<ChildProcess> process_;
    QStringList launcher_;
    ChildProcess::Environment environment_;
};
