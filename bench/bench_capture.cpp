#include "ClipboardMonitor.h"
#include "Settings.h"
#include "Storage.h"
#include "TextRecognizer.h"

#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

// Captures go through the real clipboard (in-process under the offscreen platform) and the real
// store; only text recognition is stood in for, so that a background Tesseract run on each
// screenshot does not compete with the measured work.

namespace {

class SilentRecognizer : public TextRecognizer {
public:
    SilentRecognizer() { TextRecognizer::setShared(this); }
    ~SilentRecognizer() override { TextRecognizer::setShared(nullptr); }
    QStringList recognizeLines(const QImage&) override { return {}; }
    void release() override {}
};

void copy(const QString& format, const QByteArray& bytes) {
    auto* mime = new QMimeData;
    mime->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
}

void copyText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// A 4K desktop: flat panels, lines of text, a gradient and a photograph-like area with noise.
QByteArray screenshotPNG() {
    QImage image(3840, 2160, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 3840, 0);
    gradient.setColorAt(0, QColor(0x30, 0x50, 0x90));
    gradient.setColorAt(1, QColor(0x90, 0x30, 0x60));
    painter.fillRect(0, 0, 3840, 80, gradient);
    for (int row = 0; row < 90; ++row) {
        painter.fillRect(40, 120 + row * 22, 1600, 18, QColor::fromHsv((row * 23) % 360, 30, 250));
        painter.drawText(
            48, 134 + row * 22,
            QStringLiteral("Строка %1: the quick brown fox jumps over the lazy dog").arg(row));
    }
    painter.end();
    QRandomGenerator random(42);
    for (int y = 200; y < 1900; ++y)
        for (int x = 1800; x < 3700; ++x) {
            const int noise = int(random.bounded(24));
            image.setPixel(
                x, y,
                qRgb((x / 7 + noise) % 256, (y / 5 + noise) % 256, ((x + y) / 11 + noise) % 256));
        }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Every benchmark runs on a short history; recognitions started for the screenshots may still
// be running after a benchmark ends, so the stand-in recognizer lives as long as the process.
void prepare() {
    static SilentRecognizer recognizer;
    Settings::setHistoryLimit(20);
    Storage::shared().clearAll();
}

void BM_IdleTick(benchmark::State& state) {
    prepare();
    ClipboardMonitor monitor;
    for (auto _ : state)
        monitor.tick();
}
BENCHMARK(BM_IdleTick);

void BM_CaptureText4KiB(benchmark::State& state) {
    prepare();
    ClipboardMonitor monitor;
    const QString body = QString(4096 - 16, u'ж');
    qint64 copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyText(QStringLiteral("%1 ").arg(++copies, 15) + body);
        state.ResumeTiming();
        monitor.tick();
    }
}
BENCHMARK(BM_CaptureText4KiB)->Unit(benchmark::kMicrosecond);

// One 4K screenshot: with until_stored:0 the time the main thread is blocked (reading it and
// handing it on), with until_stored:1 the whole capture until its entry is stored.
void BM_CaptureScreenshot(benchmark::State& state) {
    const bool untilStored = state.range(0) != 0;
    prepare();
    const QByteArray png = screenshotPNG();
    ClipboardMonitor monitor;
    for (auto _ : state) {
        state.PauseTiming();
        copy(QStringLiteral("image/png"), png);
        state.ResumeTiming();
        monitor.tick();
        if (!untilStored)
            state.PauseTiming();
        monitor.stop();
        if (!untilStored)
            state.ResumeTiming();
    }
    const QList<ClipItem> stored = Storage::shared().recent(1);
    state.counters["input_bytes"] = double(png.size());
    state.counters["stored_bytes"] = stored.isEmpty() ? 0 : double(stored.front().data->size());
}
BENCHMARK(BM_CaptureScreenshot)
    ->ArgName("until_stored")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace
