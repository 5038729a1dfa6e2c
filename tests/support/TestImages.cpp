/*
 * Builds test images and their bytes: images are encoded through an in-memory buffer, and a
 * header-only PNG is assembled by hand from IHDR and IEND chunks, each framed by its length and
 * CRC.
 */
#include "TestImages.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>
#include <QtEndian>

QImage TestImages::pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x + y) % 256));
    return image;
}

QByteArray TestImages::encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (qstrcmp(format, "TIFF") == 0)
        writer.setCompression(1); // LZW
    writer.write(image);
    return bytes;
}

QImage TestImages::flat(QSize size, QImage::Format format) {
    QImage image(size, format);
    image.fill(0);
    return image;
}

namespace {

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray typed = type + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

} // namespace

QByteArray TestImages::pngHeaderOnly(QSize size) {
    // Eight bits per sample, RGBA, deflate, no filter method, no interlace.
    const QByteArray header = bigEndian(quint32(size.width())) + bigEndian(quint32(size.height())) +
                              QByteArray("\x08\x06\0\0\0", 5);
    // Eight signature bytes, a 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC) and a 12-byte
    // IEND chunk make 45 bytes.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IEND", QByteArray());
}

bool TestImages::decodesTo(const QByteArray& bytes, const QImage& image) {
    const QImage decoded = QImage::fromData(bytes);
    // RGB32 on both sides, so a format difference alone never fails the comparison.
    return !decoded.isNull() && decoded.convertToFormat(QImage::Format_RGB32) ==
                                    image.convertToFormat(QImage::Format_RGB32);
}
