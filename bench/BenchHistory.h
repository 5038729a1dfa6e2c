#pragma once

// A history like a heavy user's, for the benchmarks to work against.
class BenchHistory {
public:
    BenchHistory() = delete;

    // Replaces the history with `entries` entries, newest last; every `imageEvery`-th one a
    // distinct recognised screenshot (BenchImages), every `bigTextEvery`-th of the others (when
    // not 0) a 16 MiB text such as a copied log file, the others short texts. Previews on,
    // default title length.
    static void seed(int entries, int imageEvery, int bigTextEvery = 0);
};
