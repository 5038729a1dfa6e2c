/*
 * Runs a private Xvfb with openbox as child processes and stops them. start() first calls
 * startServer, which learns the display number through a pipe passed to -displayfd. It then calls
 * startWindowManager, which runs openbox with its XDG folders in a fresh temporary folder and
 * waits until openbox manages a probe window. Any failure calls stop(). stop() ends the window
 * manager before the server, clears display_ and deletes the scratch folder.
 */
#include "XServerFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Limits both the wait for the display number and the wait for the window manager.
constexpr auto startTimeout = std::chrono::seconds(10);

// In the child after fork: die with the test process, stay quiet, run the program.
[[noreturn]] void execQuietly(const std::vector<std::string>& command) {
    // The death signal is set before exec, so the program is killed if the test process dies.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Only the three standard streams are redirected. Other inherited descriptors, such as the
    // -displayfd pipe end, stay open across exec.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // _exit avoids running the parent's atexit handlers and flushing its copied stdio buffers in
    // the child.
    _exit(127);
}

void terminate(pid_t& pid) {
    if (pid <= 0)
        return;
    // SIGTERM comes first, with a grace period of 3 s, then SIGKILL. waitpid reaps the child
    // either way.
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // -1 marks that there is no process, so a later stop() sends no signal.
    pid = -1;
}

// Reads the line Xvfb writes to -displayfd once it accepts connections.
std::string readDisplayNumber(int fd) {
    std::string number;
    const auto deadline = Clock::now() + startTimeout;
    // Collects the line one byte at a time. Xvfb writing "99\n" gives "99".
    while (Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char c = 0;
        // EOF comes only because the parent closed its copy of the write end before reading.
        if (read(fd, &c, 1) != 1)
            return {}; // the server exited
        if (c == '\n')
            return number;
        number += c;
    }
    return {};
}

// A window manager is ready once it manages windows: it then sets WM_STATE on a window that is
// mapped. Its own start-up signs (_NET_SUPPORTING_WM_CHECK) come earlier, before it handles map
// requests, and a window mapped in between would wait for ever.
bool windowManagerManagesWindows(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    // A user time of 0 asks the window manager not to give the probe the focus.
    const long noUserTime = 0;
    // Set before mapping, so the window manager sees the property when it handles the map request.
    XChangeProperty(display, probe, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&noUserTime), 1);
    XMapWindow(display, probe);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    bool managed = false;
    const auto deadline = Clock::now() + startTimeout;
    while (!managed && Clock::now() < deadline) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // WM_STATE holds two 32-bit items, the state and an icon window. Its presence with the
        // right type is what counts here.
        managed = XGetWindowProperty(display, probe, wmState, 0, 2, False, wmState, &type, &format,
                                     &items, &after, &data) == Success &&
                  type == wmState;
        if (data)
            XFree(data);
        if (!managed)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XDestroyWindow(display, probe);
    // XSync waits until the server has processed the destruction before the caller closes the
    // connection.
    XSync(display, False);
    return managed;
}

} // namespace

XServerFixture::~XServerFixture() {
    stop();
}

bool XServerFixture::start() {
    if (startServer() && startWindowManager())
        return true;
    stop();
    return false;
}

bool XServerFixture::startServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    server_ = fork();
    if (server_ == 0) {
        close(pipeFds[0]);
        execQuietly({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                     "1280x800x24", "-nolisten", "tcp"});
    }
    // The parent closes its write end, so only Xvfb holds it. If fork failed (server_ < 0),
    // nothing is read.
    close(pipeFds[1]);
    const std::string number = server_ > 0 ? readDisplayNumber(pipeFds[0]) : std::string();
    close(pipeFds[0]);
    if (number.empty())
        return false;
    // display_ takes the form ":99", as used for DISPLAY.
    display_ = ":" + number;
    return true;
}

bool XServerFixture::startWindowManager() {
    // mkdtemp replaces the XXXXXX in the buffer itself, leaving the created path there.
    char scratch[] = "/tmp/x-server-fixture-XXXXXX";
    if (!mkdtemp(scratch))
        return false;
    scratchFolder_ = scratch;
    windowManager_ = fork();
    if (windowManager_ == 0) {
        setenv("DISPLAY", display_.c_str(), 1);
        // Keeps openbox's configuration, cache and data away from the user's own files.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            setenv(name, scratchFolder_.c_str(), 1);
        execQuietly({"openbox", "--sm-disable"});
    }
    if (windowManager_ < 0)
        return false;
    // A separate connection used only for the readiness probe and closed afterwards.
    Display* display = XOpenDisplay(display_.c_str());
    if (!display)
        return false;
    const bool ready = windowManagerManagesWindows(display);
    XCloseDisplay(display);
    return ready;
}

void XServerFixture::stop() {
    terminate(windowManager_);
    terminate(server_);
    display_.clear();
    if (!scratchFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder_, ignored);
        scratchFolder_.clear();
    }
}
