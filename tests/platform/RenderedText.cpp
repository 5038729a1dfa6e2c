/*
 * Draws each line in 64 px type, with baselines 120 px apart starting at 120, on a 900 px wide
 * image with 80 px extra height below.
 */
#include "RenderedText.h"

#include <QFont>
#include <QPainter>

QImage RenderedText::lines(const QStringList& text, QColor background) {
    QImage image(900, 120 * int(text.size()) + 80, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < text.size(); ++i)
        painter.drawText(40, 120 + 120 * int(i), text[i]);
    return image;
}
