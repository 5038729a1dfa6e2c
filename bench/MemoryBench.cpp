// Resident memory of the real program on a test desktop, as a user's day with screenshots would
// leave it: 40 distinct 1920×1080 screenshots copied three seconds apart (each captured, stored and
// recognised), then ten openings of the menu with the hot key. The figures go to the standard
// output, one "name value" line each, so runs can be compared.

#include "BenchImages.h"
#include "KorvelaDesktopTest.h"
#include "Waiting.h"

#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <iostream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int screenshots = 40;
// KORVELA_BENCH_COPY_INTERVAL_MS sets another pace, for a run that lets recognition fall behind.
std::chrono::milliseconds copyInterval() {
    bool ok = false;
    const int interval = qEnvironmentVariableIntValue("KORVELA_BENCH_COPY_INTERVAL_MS", &ok);
    return ok && interval > 0 ? std::chrono::milliseconds(interval) : 3s;
}
constexpr auto settleTime = 30s;
constexpr int menuOpenings = 10;

// A field of /proc/<pid>/status in MiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
double statusMiB(qint64 pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB$").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}

} // namespace

class MemoryBench : public KorvelaDesktopTest {
protected:
    void report(const char* name, double value) {
        std::cout << name << ' ' << value << std::endl;
        RecordProperty(name, std::to_string(value));
    }
    qint64 recognised() const {
        const auto counts = history().counts();
        return counts ? counts->second : -1;
    }
};

TEST_F(MemoryBench, FortyScreenshotsThenTenMenuOpenings) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    const qint64 pid = korvela_->pid();
    report("rss_at_start_MiB", statusMiB(pid, "VmRSS"));

    const std::chrono::milliseconds interval = copyInterval();
    report("copy_interval_ms", double(interval.count()));
    for (int i = 0; i < screenshots; ++i) {
        const auto due = std::chrono::steady_clock::now() + interval;
        ASSERT_TRUE(clipboard_->copyAs(QStringLiteral("image/png"),
                                       BenchImages::screenshotPNG(quint32(i + 1))));
        ASSERT_TRUE(waiting::until(
            [&] {
                const auto counts = history().counts();
                return counts && counts->first == i + 1;
            },
            waiting::captureTimeout))
            << "screenshot " << i << " was not recorded";
        std::this_thread::sleep_until(due);
    }
    std::this_thread::sleep_for(settleTime);
    report("recognised_30s_after_last_copy", recognised());
    report("rss_30s_after_last_copy_MiB", statusMiB(pid, "VmRSS"));
    report("peak_while_copying_MiB", statusMiB(pid, "VmHWM"));

    const QPoint at(400, 300);
    for (int i = 0; i < menuOpenings; ++i) {
        ASSERT_TRUE(popUpWithHotKey(mainHotKey, at)) << "opening " << i;
        ASSERT_TRUE(input_->press(QStringLiteral("Escape")));
        ASSERT_TRUE(waitForMenuToClose(at));
    }
    report("rss_after_menu_openings_MiB", statusMiB(pid, "VmRSS"));
    std::this_thread::sleep_for(settleTime);
    report("rss_30s_after_menu_openings_MiB", statusMiB(pid, "VmRSS"));
    report("peak_MiB", statusMiB(pid, "VmHWM"));
    report("recognised_at_end", recognised());
}
