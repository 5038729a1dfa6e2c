/*
 * Draws the lines black on a white RGB32 image, each centred in an equal horizontal band, and
 * encodes the result as PNG in memory.
 */
#include "TextImage.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>

QByteArray TextImage::png(QSize size, const QStringList& lines, int pixelSize) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // A 120-pixel-high image with 3 lines gets 40-pixel bands; the max with 1 avoids dividing
        // by zero, leaving an empty list's image plain white.
        const int lineHeight = size.height() / std::max<qsizetype>(lines.size(), 1);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            painter.drawText(QRect(0, static_cast<int>(i) * lineHeight, size.width(), lineHeight),
                             Qt::AlignCenter, lines[i]);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
