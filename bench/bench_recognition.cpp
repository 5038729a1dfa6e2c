#include "BenchImages.h"
#include "OCRService.h"
#include "ProcessTextRecognizer.h"
#include "Settings.h"
#include "Storage.h"
#include "TextRecognizer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <benchmark/benchmark.h>

// Recognition by the real engine of screenshots like those users copy. Slow: a few seconds each.

namespace {

// The program's recognizer, with the helper it would find beside itself: the one just built.
struct BuiltHelper {
    ProcessTextRecognizer recognizer{QStringLiteral(KORVELA_RECOGNIZER_HELPER)};
    BuiltHelper() { TextRecognizer::setShared(&recognizer); }
    ~BuiltHelper() { TextRecognizer::setShared(nullptr); }
} builtHelper;

// Until every one of the entries carries recognised text; false after two minutes per entry.
bool waitForRecognition(const QList<qint64>& ids) {
    QElapsedTimer waited;
    waited.start();
    const qint64 limit = 120'000 * ids.size();
    for (;;) {
        bool all = true;
        for (const qint64 id : ids) {
            const std::optional<ClipItem> clip = Storage::shared().clip(id);
            all = all && clip && clip->ocrText;
        }
        if (all)
            return true;
        if (waited.elapsed() > limit)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

qint64 storedScreenshot(const QByteArray& png) {
    ClipItem item;
    item.kind = ClipKind::image;
    item.title = QStringLiteral("Image 1920×1080");
    item.data = png;
    item.createdAt = QDateTime::currentDateTimeUtc();
    return Storage::shared().insert(item).value_or(-1);
}

// One screenshot with the engine already running.
void BM_RecognizeScreenshot(benchmark::State& state) {
    const QImage image = QImage::fromData(BenchImages::screenshotPNG(7));
    TextRecognizer::shared().recognizeLines(image);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextRecognizer::shared().recognizeLines(image));
}
BENCHMARK(BM_RecognizeScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One screenshot after the engine was released for being idle: it starts again first.
void BM_RecognizeScreenshotAfterRelease(benchmark::State& state) {
    const QImage image = QImage::fromData(BenchImages::screenshotPNG(7));
    for (auto _ : state) {
        state.PauseTiming();
        TextRecognizer::shared().release();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TextRecognizer::shared().recognizeLines(image));
    }
}
BENCHMARK(BM_RecognizeScreenshotAfterRelease)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Ten screenshots copied at once: from the first request until the last text is stored.
void BM_RecognizeBurstOfTen(benchmark::State& state) {
    Settings::setHistoryLimit(100);
    Storage::shared().clearAll();
    QList<QByteArray> screenshots;
    for (quint32 seed = 11; seed <= 20; ++seed)
        screenshots.append(BenchImages::screenshotPNG(seed));
    for (auto _ : state) {
        QList<qint64> ids;
        for (const QByteArray& png : screenshots) {
            ids.append(storedScreenshot(png));
            OCRService::recognize(png, ids.back());
        }
        if (!waitForRecognition(ids))
            state.SkipWithError("not every screenshot was recognised");
    }
}
BENCHMARK(BM_RecognizeBurstOfTen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
