#include "Settings.h"
#include "StatusBarController.h"
#include "Storage.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// A 1920×1080 PNG that compresses like a real screenshot: a desktop gradient, windows with title
// bars and lines of text, and a photo whose noise does not compress. The seed makes each distinct.
QByteArray screenshotPNG(quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient desktop(0, 0, 1920, 1080);
    desktop.setColorAt(0, QColor::fromHsv(int(seed * 37 % 360), 120, 200));
    desktop.setColorAt(1, QColor::fromHsv(int(seed * 91 % 360), 160, 90));
    painter.fillRect(image.rect(), desktop);
    for (int window = 0; window < 3; ++window) {
        const QRect frame(random.bounded(100, 900), random.bounded(60, 400), 900, 600);
        painter.fillRect(frame, QColor(250, 250, 250));
        painter.fillRect(frame.adjusted(0, 0, 0, -570), QColor(60, 60, 70));
        painter.setPen(Qt::black);
        for (int line = 0; line < 25; ++line)
            painter.drawText(frame.left() + 20, frame.top() + 60 + line * 21,
                             QStringLiteral("Строка %1 документа: lorem ipsum dolor sit amet %2")
                                 .arg(line)
                                 .arg(random.generate()));
    }
    QImage photo(360, 240, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, random.generate() | 0xff000000u);
    painter.drawImage(1400, 700, photo);
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Replaces the history with `entries` entries, newest last; every `imageEvery`-th one a distinct
// screenshot, the others texts. Previews on, default title length.
void seedHistory(int entries, int imageEvery) {
    Settings::setHistoryLimit(1000);
    Settings::setShowImagePreviews(true);
    Settings::setMenuTitleLength(60);
    Storage::shared().clearAll();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < entries; ++i) {
        ClipItem item;
        if (i % imageEvery == 0) {
            item.kind = ClipKind::image;
            item.title = QStringLiteral("Image 1920×1080");
            item.data = screenshotPNG(quint32(i + 1));
        } else {
            item.kind = ClipKind::text;
            item.text = QStringLiteral("Скопированный текст номер %1 with some words").arg(i);
            item.title = *item.text;
        }
        item.createdAt = start.addSecs(i);
        Storage::shared().insert(item);
    }
}

// Opening with nothing decoded yet: every preview of the 40 entries (20 screenshots) is made.
void BM_MenuFirstOpening(benchmark::State& state) {
    seedHistory(40, 2);
    for (auto _ : state) {
        state.PauseTiming();
        auto controller = std::make_unique<StatusBarController>();
        state.ResumeTiming();
        controller->popUpMenuAtCursor();
        controller->menu()->hide();
        state.PauseTiming();
        controller.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuFirstOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every later opening: the same entries, so the previews are the ones kept from before.
void BM_MenuReopening(benchmark::State& state) {
    seedHistory(40, 2);
    StatusBarController controller;
    controller.popUpMenuAtCursor();
    controller.menu()->hide();
    for (auto _ : state) {
        controller.popUpMenuAtCursor();
        controller.menu()->hide();
    }
}
BENCHMARK(BM_MenuReopening)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in the search field of the open menu over a full history of 1000 entries, one
// in ten a screenshot: the search query and the rebuild below the field. The two texts typed in
// turn match many texts (the query stops at 40), forty screenshots (previews kept from the first
// keystroke on), or nothing (every row is scanned).
void BM_MenuSearchKeystroke(benchmark::State& state, const QString& shorter,
                            const QString& longer) {
    seedHistory(1000, 10);
    StatusBarController controller;
    controller.popUpMenuAtCursor();
    auto* field = controller.menu()->findChild<QLineEdit*>(QStringLiteral("searchField"));
    int keystroke = 0;
    for (auto _ : state)
        field->setText(keystroke++ % 2 ? longer : shorter);
    controller.menu()->hide();
}
BENCHMARK_CAPTURE(BM_MenuSearchKeystroke, matching, QStringLiteral("wo"), QStringLiteral("wor"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MenuSearchKeystroke, matchingImages, QStringLiteral("Im"),
                  QStringLiteral("Ima"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MenuSearchKeystroke, nothingFound, QStringLiteral("zq"), QStringLiteral("zqx"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
