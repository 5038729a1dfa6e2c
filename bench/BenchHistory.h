#pragma once

#include <QtGlobal>

// A history like a heavy user's, for the benchmarks to work against.
class BenchHistory {
public:
    BenchHistory() = delete;

    // Replaces the history with `entries` entries, newest last; every `imageEvery`-th one a
    // distinct recognised screenshot (BenchImages), every `bigTextEvery`-th of the others (when
    // not 0) a 16 MiB text such as a copied log file, the others short texts. Previews on,
    // default title length.
    static void seed(int entries, int imageEvery, int bigTextEvery = 0);
    // Replaces the history with `entries` texts of prose `characters` long, each a few words
    // apart from the others, such as copied articles or mails. Previews on, default title length.
    static void seedLongTexts(int entries, qsizetype characters);
};
