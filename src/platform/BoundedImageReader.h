#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

#include <optional>

// Reads image bytes that come from other applications without letting them take more memory than
// any real picture needs. The size is taken from the image's header before anything is decoded,
// so a small file that declares a giant picture is refused without a byte of it being unpacked.
// Every decode of outside image data in the program goes through here.
class BoundedImageReader {
public:
    // Far above any screen, or a full-page screenshot of a long web page, at every usual depth
    // (a 16-bit RGBA picture of this size takes 512 MiB).
    static constexpr qint64 maxPixels = 64LL * 1024 * 1024;

    explicit BoundedImageReader(const QByteArray& bytes);
    BoundedImageReader(const BoundedImageReader&) = delete;
    BoundedImageReader& operator=(const BoundedImageReader&) = delete;

    // The size the header declares; nothing when it declares none or more than maxPixels.
    std::optional<QSize> size() const { return size_; }
    // The picture, scaled to scaledSize when one is given; null when it is beyond the bound or
    // does not decode. Reads once.
    QImage read(QSize scaledSize = QSize());

    // The largest size within `pixels` pixels with the ratio of `size`; `size` itself when it fits.
    static QSize fittedToPixels(QSize size, qint64 pixels);

private:
    QBuffer buffer_;
    QImageReader reader_;
    std::optional<QSize> size_;
};
