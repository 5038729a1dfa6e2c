/*
 * Runs the benchmarks inside a temporary home, returning 2 if it is invalid and 1 on unrecognised
 * arguments.
 */
#include "TemporaryHome.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    const TemporaryHome home;
    if (!home.isValid())
        return 2;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
