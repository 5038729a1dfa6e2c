#include "TestImages.h"

#include <QBuffer>
#include <QColor>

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
    image.save(&buffer, format);
    return bytes;
}

bool TestImages::decodesTo(const QByteArray& bytes, const QImage& image) {
    const QImage decoded = QImage::fromData(bytes);
    return !decoded.isNull() && decoded.convertToFormat(QImage::Format_RGB32) ==
                                    image.convertToFormat(QImage::Format_RGB32);
}
