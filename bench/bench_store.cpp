#include "DatabaseConnection.h"
#include "RecordQueries.h"
#include "Settings.h"
#include "Storage.h"

#include <QDir>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

constexpr int historyRows = 1000;

QDateTime startTime() {
    return QDateTime(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC);
}

// Replaces the shared store's history with rows written in one transaction on a second
// connection: every tenth row (when images are asked for) a 1 MiB image, the others texts, one
// row a second apart; every hundredth text carries the word "needle".
void seedHistory(bool withImages) {
    Storage::shared();
    Settings::setHistoryLimit(historyRows);
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(QStringLiteral("Korvela/korvela.sqlite"));
    DatabaseConnection db(path);
    db.execute("BEGIN");
    db.execute("DELETE FROM clip");
    const QByteArray image(1 << 20, '\x5a');
    for (int i = 0; i < historyRows; ++i) {
        ClipItem item;
        if (withImages && i % 10 == 0) {
            item.kind = ClipKind::image;
            item.title = QStringLiteral("Изображение");
            item.data = image;
        } else {
            item.kind = ClipKind::text;
            item.text = QStringLiteral("Скопированный текст номер %1%2")
                            .arg(i)
                            .arg(i % 100 == 1 ? QStringLiteral(" needle") : QString());
            item.title = item.text->left(60);
        }
        item.createdAt = startTime().addSecs(i);
        RecordQueries::insert(db, item);
    }
    db.execute("COMMIT");
}

ClipItem newText(qint64 serial) {
    ClipItem item;
    item.kind = ClipKind::text;
    item.text = QStringLiteral("Новый текст %1").arg(serial);
    item.title = *item.text;
    item.createdAt = QDateTime::currentDateTimeUtc();
    return item;
}

// A new text at a full history: the look-up for an identical text, the insertion and the
// trimming of the oldest row.
void BM_InsertNewTextAtFullHistory(benchmark::State& state) {
    seedHistory(false);
    qint64 serial = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().insert(newText(serial++)));
}
BENCHMARK(BM_InsertNewTextAtFullHistory)->Unit(benchmark::kMillisecond);

// The same text copied again: the look-up and the bump.
void BM_InsertSameTextAtFullHistory(benchmark::State& state) {
    seedHistory(false);
    const ClipItem item = newText(-1);
    Storage::shared().insert(item);
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().insert(item));
}
BENCHMARK(BM_InsertSameTextAtFullHistory)->Unit(benchmark::kMillisecond);

void BM_Recent40(benchmark::State& state) {
    seedHistory(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().recent(40));
}
BENCHMARK(BM_Recent40)->Unit(benchmark::kMillisecond);

void BM_Recent40WithSearch(benchmark::State& state) {
    seedHistory(true);
    const QString search = QStringLiteral("needle");
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().recent(40, search));
}
BENCHMARK(BM_Recent40WithSearch)->Unit(benchmark::kMillisecond);

// Recognised text attached to a 1 MiB image among 1000 rows.
void BM_SetOCRText(benchmark::State& state) {
    seedHistory(true);
    const std::optional<qint64> image = Storage::shared().recent(10).last().id;
    qint64 serial = 0;
    for (auto _ : state)
        Storage::shared().setOCRText(QStringLiteral("Счёт %1").arg(serial++), image.value_or(0));
}
BENCHMARK(BM_SetOCRText)->Unit(benchmark::kMillisecond);

} // namespace
