/*
 * Runs a program as a child in its own process group, with stdin from /dev/null, stdout and stderr
 * appended to files, and an optional descriptor placed at 3. pid_ and exitStatus_ carry the state
 * between calls. reapIfExited is the one non-blocking waitpid that isRunning, waitForExit and stop
 * all go through. stop escalates from SIGTERM to SIGKILL for the whole group, and the destructor
 * calls it.
 */
#include "ChildProcess.h"

#include <QFile>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(20);

// execve does not search PATH, so the search is done here. An empty PATH entry means the current
// folder. If nothing is found, the bare name is kept, execve fails and the child exits 127.
std::string resolveProgram(const QString& program) {
    if (program.contains(QLatin1Char('/')))
        return QFile::encodeName(program).toStdString();
    const QByteArray path = qgetenv("PATH");
    for (const QByteArray& dir : path.split(':')) {
        const std::string candidate = (dir.isEmpty() ? QByteArray(".") : dir).toStdString() + "/" +
                                      QFile::encodeName(program).toStdString();
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return QFile::encodeName(program).toStdString();
}

// Follows the shell convention: a child killed by SIGTERM (15) gives 128 + 15 = 143. Anything that
// is neither an exit nor a signal gives -1.
int statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return -1;
}

} // namespace

ChildProcess::ChildProcess(QString program, QStringList arguments, Environment environment)
    : program_(std::move(program)), arguments_(std::move(arguments)),
      environment_(std::move(environment)) {
}

ChildProcess::~ChildProcess() {
    stop();
}

// Entries without '=' are skipped. Each override replaces the inherited value of the same name.
ChildProcess::Environment ChildProcess::inheritedEnvironment(const Environment& overrides) {
    Environment environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos)
            environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : overrides)
        environment[name] = value;
    return environment;
}

bool ChildProcess::start() {
    // Everything the child needs is prepared here: between fork and exec only async-signal-safe
    // calls are allowed, and the test process has threads.
    const std::string program = resolveProgram(program_);
    // argv[0] is the resolved path, and execve uses it as the file to run too.
    std::vector<std::string> argumentTexts{program};
    for (const QString& argument : arguments_)
        argumentTexts.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& text : argumentTexts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentTexts;
    for (const auto& [name, value] : environment_)
        environmentTexts.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : environmentTexts)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    const auto pathOr = [](const QString& path, const std::string& fallback) {
        return path.isEmpty() ? fallback : QFile::encodeName(path).toStdString();
    };
    const std::string outputPath = pathOr(outputPath_, "/dev/null");
    // stderr follows stdout's path when no path of its own is set, so with neither set both go to
    // /dev/null.
    const std::string errorPath = pathOr(errorPath_, outputPath);
    const int extraDescriptor = descriptorForFd3_;
    // The child compares this with getppid to catch a parent that died before PR_SET_PDEATHSIG
    // took effect, after which the child would have been reparented.
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        // Each failed open exits 127, the same code as a failed exec. O_APPEND keeps stdout and
        // stderr from overwriting each other when they share one file.
        const int input = ::open("/dev/null", O_RDONLY);
        const int output = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const int error = ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (input < 0 || output < 0 || error < 0)
            ::_exit(127);
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(error, 2);
        if (extraDescriptor >= 0)
            ::dup2(extraDescriptor, 3);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // Set from both sides so that a stop right after the start already reaches the group.
    ::setpgid(pid, pid);
    // Clearing the old status keeps a restarted child from reporting the previous run's exit.
    pid_ = pid;
    exitStatus_.reset();
    return true;
}

// The status is cached because a process can be reaped only once. Later calls return true without
// calling waitpid again.
bool ChildProcess::reapIfExited() {
    if (exitStatus_)
        return true;
    if (pid_ <= 0)
        return false;
    int status = 0;
    // WNOHANG gives 0 while the child runs and -1 on error; both count as not exited.
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    exitStatus_ = statusOf(status);
    return true;
}

bool ChildProcess::isRunning() {
    return pid_ > 0 && !reapIfExited();
}

// Returns nullopt when the timeout passes or no child was started. It polls every pollInterval
// rather than blocking.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!reapIfExited()) {
        if (pid_ <= 0 || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(pollInterval);
    }
    return exitStatus_;
}

// Sends SIGTERM to the group (negative pid) and waits up to three seconds, then sends SIGKILL
// anyway. The blocking waitpid reaps a child that only the kill ended. Setting pid_ to -1 makes a
// second stop, or the destructor, a no-op while exitStatus_ is kept.
void ChildProcess::stop() {
    if (pid_ <= 0)
        return;
    if (!reapIfExited()) {
        ::kill(-pid_, SIGTERM);
        waitForExit(std::chrono::seconds(3));
    }
    // Whatever the program left running in its group (a forked helper) goes too.
    ::kill(-pid_, SIGKILL);
    if (!exitStatus_) {
        int status = 0;
        if (::waitpid(pid_, &status, 0) == pid_)
            exitStatus_ = statusOf(status);
    }
    pid_ = -1;
}

// Empty when no output file was set. When errorPath_ is unset, stderr text is in the same file.
QString ChildProcess::output() const {
    QFile file(outputPath_);
    if (outputPath_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
