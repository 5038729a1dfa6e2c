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
    // The image in a file format such as "PNG" or "TIFF"; TIFF compressed, so that a large flat
    // picture stays small.
    static QByteArray encoded(const QImage& image, const char* format);
    // A picture of one colour: RGB32 takes 4 bytes a pixel, Mono one bit.
    static QImage flat(QSize size, QImage::Format format);
    // The PNG signature and a header that declares the size, and no picture data: what a
    // decompression bomb shows before it is unpacked.
    static QByteArray pngHeaderOnly(QSize size);
    // Whether bytes decode to exactly these pixels.
    static bool decodesTo(const QByteArray& bytes, const QImage& image);
};
