#pragma once

#include <QByteArray>

// A history like a heavy user's, for the benchmarks to work against.
class BenchHistory {
public:
    BenchHistory() = delete;

    // Replaces the history with `entries` entries, newest last; every `imageEvery`-th one a
    // distinct screenshot, the others texts. Previews on, default title length.
    static void seed(int entries, int imageEvery);
    // A 1920×1080 PNG that compresses like a real screenshot: a desktop gradient, windows with
    // title bars and lines of text, and a photo whose noise does not compress. The seed makes each
    // distinct.
    static QByteArray screenshotPNG(quint32 seed);
};
