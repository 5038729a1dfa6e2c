#pragma once

#include <QByteArray>
#include <QString>

// Seed material that looks like what users copy, so that the benches see the sizes and texts of
// real histories. The same seed always gives the same bytes, so runs compare.
class BenchImages {
public:
    BenchImages() = delete;

    // A 1920×1080 PNG that compresses like a real screenshot: a desktop gradient, windows with
    // title bars and lines of text, and a photo whose noise does not compress. The photo grows
    // with the seed, so that successive seeds give files of about 1 to 5 MB.
    static QByteArray screenshotPNG(quint32 seed);
    // A few hundred characters as recognition finds them in such a screenshot: short lines of
    // Russian and English words and numbers.
    static QString recognisedText(quint32 seed);
};
