/*
 * Builds screenshot PNGs and recognition-like text purely from a seed. A QRandomGenerator seeded
 * with the same value is read in a fixed order, so a given seed gives the same output every time.
 * The gradient hues, the window positions, the text numbers and the photo size all derive from
 * that seed.
 */
#include "BenchImages.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>

QByteArray BenchImages::screenshotPNG(quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient desktop(0, 0, 1920, 1080);
    // The hues come from the seed modulo 360; seed 1 gives 37° and 91°.
    desktop.setColorAt(0, QColor::fromHsv(int(seed * 37 % 360), 120, 200));
    desktop.setColorAt(1, QColor::fromHsv(int(seed * 91 % 360), 160, 90));
    painter.fillRect(image.rect(), desktop);
    for (int window = 0; window < 3; ++window) {
        // Each window consumes random values in a fixed order, which keeps the whole image
        // reproducible.
        const QRect frame(random.bounded(100, 900), random.bounded(60, 400), 900, 600);
        painter.fillRect(frame, QColor(250, 250, 250));
        painter.fillRect(frame.adjusted(0, 0, 0, -570), QColor(60, 60, 70));
        painter.setPen(Qt::black);
        for (int line = 0; line < 25; ++line)
            painter.drawText(frame.left() + 20, frame.top() + 60 + line * 21,
                             QStringLiteral("Строка %1 документа: lorem ipsum dolor sit amet %2")
                                 .arg(line)
                                 .arg(random.generate()));
    }
    // 0.3 to 1.5 megapixels of noise: about 1 to 5 MB once encoded.
    const int photoHeight = 300 + int(seed % 5) * 150;
    // The height grows with seed % 5; seed 1 gives 300 + 150 = 450 rows.
    QImage photo(1000, photoHeight, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, random.generate() | 0xff000000u);
    // The photo sits at x 900, aligned to the image's bottom edge.
    painter.drawImage(900, 1080 - photoHeight, photo);
    // Painting is ended before the image is saved, so every stroke is in the encoded file.
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString BenchImages::recognisedText(quint32 seed) {
    QRandomGenerator random(seed);
    QStringList lines;
    for (int line = 0; line < 8; ++line)
        lines.append(QStringLiteral("Строка %1 документа: lorem ipsum dolor sit amet %2")
                         .arg(line)
                         .arg(random.generate()));
    // Joining the lines leaves no trailing newline.
    return lines.join(u'\n');
}
