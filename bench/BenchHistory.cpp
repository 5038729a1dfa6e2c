#include "BenchHistory.h"

#include "Settings.h"
#include "Storage.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

QByteArray BenchHistory::screenshotPNG(quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient desktop(0, 0, 1920, 1080);
    desktop.setColorAt(0, QColor::fromHsv(int(seed * 37 % 360), 120, 200));
    desktop.setColorAt(1, QColor::fromHsv(int(seed * 91 % 360), 160, 90));
    painter.fillRect(image.rect(), desktop);
    for (int window = 0; window < 3; ++window) {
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
    QImage photo(360, 240, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, random.generate() | 0xff000000u);
    painter.drawImage(1400, 700, photo);
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BenchHistory::seed(int entries, int imageEvery) {
    Settings::setHistoryLimit(1000);
    Settings::setShowImagePreviews(true);
    Settings::setMenuTitleLength(60);
    Storage::shared().clearAll();
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < entries; ++i) {
        ClipItem item;
        if (i % imageEvery == 0) {
            item.kind = ClipKind::image;
            item.title = QStringLiteral("Image 1920×1080");
            item.data = screenshotPNG(quint32(i + 1));
        } else {
            item.kind = ClipKind::text;
            item.text = QStringLiteral("Скопированный текст номер %1 with some words").arg(i);
            item.title = *item.text;
        }
        item.createdAt = start.addSecs(i);
        Storage::shared().insert(item);
    }
}
