#include "ProcessTextRecognizer.h"

#include "RecognizerChannel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto helperName = "korvela-recognizer";
// A released helper only has to free its models; one that has not gone by then is killed.
constexpr auto exitGrace = 2s;

// Fast deflate: the bytes only cross a socket, and a big screenshot otherwise takes a tenth of a
// second to compress.
QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(80);
    return writer.write(image) ? bytes : QByteArray();
}

// Tesseract's OpenMP runtime reads its thread limit only when the process starts; one thread
// keeps the helper from spinning on every core of a busy machine.
std::vector<QByteArray> helperEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    std::vector<QByteArray> entries;
    for (const QString& entry : environment.toStringList())
        entries.push_back(entry.toLocal8Bit());
    return entries;
}

void waitForExit(pid_t process) {
    const QDeadlineTimer deadline(exitGrace);
    while (!deadline.hasExpired()) {
        const pid_t ended = ::waitpid(process, nullptr, WNOHANG);
        if (ended == process || (ended < 0 && errno != EINTR))
            return;
        QThread::msleep(5);
    }
    ::kill(process, SIGKILL);
    while (::waitpid(process, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

ProcessTextRecognizer::ProcessTextRecognizer(QString helperPath,
                                             std::chrono::milliseconds timeLimit)
    : helperPath_(std::move(helperPath)), timeLimit_(timeLimit) {
}

ProcessTextRecognizer::~ProcessTextRecognizer() {
    stop();
}

QString ProcessTextRecognizer::installedHelper() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(QLatin1String(helperName));
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(programDir.filePath(QStringLiteral(KORVELA_RECOGNIZER_RELATIVE_DIR "/") +
                                               QLatin1String(helperName)));
}

QStringList ProcessTextRecognizer::recognizeLines(const QImage& image) {
    if (image.isNull())
        return {};
    const QByteArray png = pngOf(image);
    if (png.isEmpty())
        return {};
    const std::lock_guard lock(mutex_);
    if (!helper_ && !start())
        return {};
    const QDeadlineTimer deadline(timeLimit_);
    std::optional<QStringList> lines;
    if (RecognizerChannel::writeFrame(socket_, png, deadline)) {
        if (const std::optional<QByteArray> answer =
                RecognizerChannel::readFrame(socket_, deadline))
            lines = RecognizerChannel::decodeLines(*answer);
    }
    // Whatever went wrong, the helper is no longer in step with us.
    if (!lines) {
        ::kill(helper_, SIGKILL);
        stop();
        return {};
    }
    return *lines;
}

void ProcessTextRecognizer::release() {
    const std::lock_guard lock(mutex_);
    stop();
}

pid_t ProcessTextRecognizer::helperProcessID() {
    const std::lock_guard lock(mutex_);
    return helper_;
}

bool ProcessTextRecognizer::start() {
    const QString path = helperPath_.isEmpty() ? installedHelper() : helperPath_;
    if (!QFileInfo(path).isExecutable())
        return false;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    // The helper's end becomes its stdin and stdout; dup2 leaves those open across exec while
    // close-on-exec keeps both originals out of it and out of any other child of the program.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const QByteArray program = QFile::encodeName(path);
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    std::vector<QByteArray> environment = helperEnvironment();
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t process = 0;
    const int failed =
        ::posix_spawn(&process, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        return false;
    }
    helper_ = process;
    socket_ = ends[0];
    return true;
}

// Closing our end is the helper's signal to end.
void ProcessTextRecognizer::stop() {
    if (!helper_)
        return;
    ::close(socket_);
    socket_ = -1;
    waitForExit(helper_);
    helper_ = 0;
}
