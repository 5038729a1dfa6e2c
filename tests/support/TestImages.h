#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Small images whose every pixel differs from its neighbours, so that a decode that comes back
// with the wrong pixels shows.
class TestImages {
public:
    TestImages() = delete;

    static QImage pattern(QSize size);
    // The image in a file format such as "PNG" or "TIFF".
    static QByteArray encoded(const QImage& image, const char* format);
    // Whether bytes decode to exactly these pixels.
    static bool decodesTo(const QByteArray& bytes, const QImage& image);
};
