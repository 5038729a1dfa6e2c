#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

// One program started by a test, in a process group of its own so that it can be stopped with
// everything it started. It also dies with the test process (parent-death signal), so a test
// that crashes leaves no X server or tray host behind.
class ChildProcess {
public:
    using Environment = std::map<std::string, std::string>;

    ChildProcess(QString program, QStringList arguments, Environment environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The environment of the test process with the given overrides.
    static Environment inheritedEnvironment(const Environment& overrides);

    // Standard output, and standard error unless it has a file of its own; else /dev/null.
    void setOutputPath(const QString& path) { outputPath_ = path; }
    void setErrorPath(const QString& path) { errorPath_ = path; }
    // Handed to the program as its file descriptor 3.
    void setDescriptorForFd3(int descriptor) { descriptorForFd3_ = descriptor; }

    bool start();
    pid_t pid() const { return pid_; }
    bool isRunning();
    // The exit status (128 + signal number when killed by a signal), once the program ended
    // within the time allowed.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // Asks the whole group to end, then kills whatever is left.
    void stop();
    QString output() const;

private:
    bool reapIfExited();

    QString program_;
    QStringList arguments_;
    Environment environment_;
    QString outputPath_;
    QString errorPath_;
    int descriptorForFd3_ = -1;
    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};
