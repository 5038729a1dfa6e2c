#include "BenchHistory.h"
#include "StatusBarController.h"

#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

// Opening with nothing decoded yet: every preview of the 40 entries (20 screenshots) is made.
void BM_MenuFirstOpening(benchmark::State& state) {
    BenchHistory::seed(40, 2);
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

// Every later opening: the same entries, so the previews are the ones kept from before. Half
// of the 40 entries are recognised screenshots; with bigTexts, four of the texts are 16 MiB
// (copied log files), of which the menu shows only the title and the start.
void BM_MenuReopening(benchmark::State& state, int bigTextEvery) {
    BenchHistory::seed(40, 2, bigTextEvery);
    StatusBarController controller;
    controller.popUpMenuAtCursor();
    controller.menu()->hide();
    for (auto _ : state) {
        controller.popUpMenuAtCursor();
        controller.menu()->hide();
    }
}
BENCHMARK_CAPTURE(BM_MenuReopening, screenshots, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MenuReopening, bigTexts, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

// One keystroke in the search field of the open menu over a full history of 1000 entries, one
// in ten a recognised screenshot of 1 to 5 MB: the search query and the rebuild below the field.
// The two texts typed in turn match many texts (the query stops at 40), forty screenshots (previews
// kept from the first keystroke on), or nothing (every row is scanned).
void BM_MenuSearchKeystroke(benchmark::State& state, const QString& shorter,
                            const QString& longer) {
    BenchHistory::seed(1000, 10);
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

// Forty texts of a few thousand characters (articles, mails): each item carries the start of its
// text as a tool tip. A warm reopening, and one keystroke in the search field (both queries match
// every entry, so all forty items are made again).
void BM_MenuLongTexts(benchmark::State& state, bool searching) {
    BenchHistory::seedLongTexts(40, 4000);
    StatusBarController controller;
    controller.popUpMenuAtCursor();
    controller.menu()->hide();
    if (searching)
        controller.popUpMenuAtCursor();
    auto* field = controller.menu()->findChild<QLineEdit*>(QStringLiteral("searchField"));
    int keystroke = 0;
    for (auto _ : state) {
        if (searching) {
            field->setText(keystroke++ % 2 ? QStringLiteral("бул") : QStringLiteral("бу"));
        } else {
            controller.popUpMenuAtCursor();
            controller.menu()->hide();
        }
    }
    controller.menu()->hide();
}
BENCHMARK_CAPTURE(BM_MenuLongTexts, reopening, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MenuLongTexts, searchKeystroke, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
