#include "BenchImages.h"
#include "DatabaseConnection.h"
#include "RecordQueries.h"
#include "Settings.h"
#include "Storage.h"

#include <QDir>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

constexpr int historyRows = 1000;
constexpr qsizetype mebibyte = 1 << 20;
// As much of a text as the menu shows in a tool tip.
constexpr qsizetype toolTipCharacters = 1500;

QDateTime startTime() {
    return QDateTime(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC);
}

// The file of the shared store, for a second connection of the benchmark's own.
QString storePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Korvela/korvela.sqlite"));
}

enum class Seed {
    texts,
    // Every tenth row a recognised screenshot of 1 to 5 MiB.
    screenshots,
    // Screenshots as above, and five of the 40 newest rows a 16 MiB text (a copied log file).
    screenshotsAndBigTexts,
};

// Replaces the shared store's history with rows written in one transaction on a second
// connection, one row a second apart; every hundredth text carries the word "needle".
void seedHistory(Seed seed) {
    Storage::shared();
    Settings::setHistoryLimit(historyRows);
    DatabaseConnection db(storePath());
    db.execute("BEGIN");
    db.execute("DELETE FROM clip");
    const QString bigText(16 * mebibyte, u'л');
    for (int i = 0; i < historyRows; ++i) {
        ClipItem item;
        if (seed != Seed::texts && i % 10 == 0) {
            item.kind = ClipKind::image;
            item.title = QStringLiteral("Image 1920×1080");
            item.data = QByteArray((1 + i / 10 % 5) * mebibyte, char(i));
            item.ocrText = BenchImages::recognisedText(quint32(i));
        } else if (seed == Seed::screenshotsAndBigTexts && i % 7 == 3 && i >= historyRows - 40) {
            item.kind = ClipKind::text;
            item.text = QString::number(i) + bigText;
            item.title = item.text->left(200);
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
    seedHistory(Seed::texts);
    qint64 serial = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().insert(newText(serial++)));
}
BENCHMARK(BM_InsertNewTextAtFullHistory)->Unit(benchmark::kMillisecond);

// The same text copied again: the look-up and the bump.
void BM_InsertSameTextAtFullHistory(benchmark::State& state) {
    seedHistory(Seed::texts);
    const ClipItem item = newText(-1);
    Storage::shared().insert(item);
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().insert(item));
}
BENCHMARK(BM_InsertSameTextAtFullHistory)->Unit(benchmark::kMillisecond);

// The whole entries, image bytes included, as the paste action and outside callers read them.
void BM_Recent40(benchmark::State& state) {
    seedHistory(Seed::screenshots);
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().recent(40));
}
BENCHMARK(BM_Recent40)->Unit(benchmark::kMillisecond);

void BM_Recent40WithSearch(benchmark::State& state, const QString& search) {
    seedHistory(Seed::screenshots);
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().recent(40, search));
}
BENCHMARK_CAPTURE(BM_Recent40WithSearch, matching, QStringLiteral("needle"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recent40WithSearch, nothingFound, QStringLiteral("zqx"))
    ->Unit(benchmark::kMillisecond);

// The menu's read at every opening and search keystroke: 1000 entries, 100 of them recognised
// screenshots of 1 to 5 MiB. A search that finds nothing looks at every row's recognised text.
void BM_RecentEntries40(benchmark::State& state, const QString& search) {
    seedHistory(Seed::screenshots);
    const std::optional<QString> searched = search.isEmpty() ? std::nullopt : std::optional(search);
    for (auto _ : state)
        benchmark::DoNotOptimize(Storage::shared().recentEntries(40, searched, toolTipCharacters));
}
BENCHMARK_CAPTURE(BM_RecentEntries40, opening, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecentEntries40, matching, QStringLiteral("needle"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecentEntries40, nothingFound, QStringLiteral("zqx"))
    ->Unit(benchmark::kMillisecond);

// A search keystroke right after another process wrote to the file (or the first one after the
// start): the recognised texts are read from the file once more.
void BM_RecentEntries40AfterAnotherWriter(benchmark::State& state) {
    seedHistory(Seed::screenshots);
    DatabaseConnection other(storePath());
    qint64 serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        other.execute(
            R"(UPDATE "clip" SET "title" = ? WHERE "id" = (SELECT MAX("id") FROM "clip"))",
            {QString::number(serial++)});
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            Storage::shared().recentEntries(40, QStringLiteral("zqx"), toolTipCharacters));
    }
}
BENCHMARK(BM_RecentEntries40AfterAnotherWriter)->Unit(benchmark::kMillisecond);

// The menu's read at an opening when five of the 40 newest entries are 16 MiB texts.
void BM_RecentEntries40WithBigTexts(benchmark::State& state) {
    seedHistory(Seed::screenshotsAndBigTexts);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Storage::shared().recentEntries(40, std::nullopt, toolTipCharacters));
}
BENCHMARK(BM_RecentEntries40WithBigTexts)->Unit(benchmark::kMillisecond);

// Recognised text attached to a screenshot among 1000 rows.
void BM_SetOCRText(benchmark::State& state) {
    seedHistory(Seed::screenshots);
    const std::optional<qint64> image = Storage::shared().recent(10).last().id;
    qint64 serial = 0;
    for (auto _ : state)
        Storage::shared().setOCRText(QStringLiteral("Счёт %1").arg(serial++), image.value_or(0));
}
BENCHMARK(BM_SetOCRText)->Unit(benchmark::kMillisecond);

} // namespace
