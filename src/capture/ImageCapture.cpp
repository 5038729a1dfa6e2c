/*
 * Decodes copied image bytes, re-encodes them as PNG with a size title and stores them on one
 * worker, asking the gate inside the store's insert whether writing is allowed now. An entry
 * turned away waits for the gate to reopen and tries again, or is parked in held_ while finish()
 * waits; resume() queues parked entries again. Each stored entry with an id goes on to text
 * recognition.
 */
#include "ImageCapture.h"

#include "BoundedImageReader.h"
#include "OCRService.h"
#include "Storage.h"

#include <QBuffer>

ImageCapture::ImageCapture() {
    worker_.setMaxThreadCount(1);
}

ImageCapture::~ImageCapture() {
    // Waits for the worker, whose tasks capture this.
    finish();
}

void ImageCapture::add(ClipItem item, const QByteArray& bytes) {
    worker_.start([this, item = std::move(item), bytes]() mutable {
        store(prepared(std::move(item), bytes));
    });
}

void ImageCapture::resume() {
    gate_.reopen();
    QList<ClipItem> held;
    {
        const QMutexLocker lock(&heldMutex_);
        held.swap(held_);
    }
    for (ClipItem& item : held)
        worker_.start([this, item = std::move(item)]() mutable { store(std::move(item)); });
}

void ImageCapture::finish() {
    gate_.beginWaiting();
    worker_.waitForDone();
    gate_.endWaiting();
}

ClipItem ImageCapture::prepared(ClipItem item, const QByteArray& bytes) {
    const QImage image = BoundedImageReader(bytes).read();
    const std::optional<QByteArray> png = pngData(image);
    // When decoding or encoding fails, the copied bytes are kept unchanged and the title is just
    // "Image ".
    item.data = png.value_or(bytes);
    // Bytes that do not decode within the bound have no size to show.
    item.title = QStringLiteral("Image ") + (png ? imageSizeLabel(image.size()) : QString());
    return item;
}

std::optional<QByteArray> ImageCapture::pngData(const QImage& image) {
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}

QString ImageCapture::imageSizeLabel(QSize size) {
    return QStringLiteral("%1\u00D7%2").arg(size.width()).arg(size.height());
}

void ImageCapture::store(ClipItem item) {
    for (;;) {
        gate_.waitForTurn();
        // Not asked at all: the write failed before it could begin, like any failed insert.
        std::optional<bool> admitted;
        const std::optional<qint64> id =
            Storage::shared().insert(item, [&] { return *(admitted = gate_.admit()); });
        if (!admitted)
            return;
        if (*admitted) {
            if (id)
                OCRService::recognize(*item.data, *id);
            return;
        }
        // While the main thread waits, the gate answers no at once; looping would only spin, so
        // the entry is parked for resume().
        if (gate_.mainThreadWaiting()) {
            const QMutexLocker lock(&heldMutex_);
            held_.append(std::move(item));
            return;
        }
    }
}
