#include "BoundedImageReader.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// The reader's own limit on one decode, process-wide; it only holds what the size test lets
// through, and stops a header that understates its picture.
constexpr int allocationLimitMiB = 512;

void raiseAllocationLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(allocationLimitMiB); });
}

} // namespace

BoundedImageReader::BoundedImageReader(const QByteArray& bytes) {
    raiseAllocationLimit();
    buffer_.setData(bytes);
    buffer_.open(QIODevice::ReadOnly);
    reader_.setDevice(&buffer_);
    const QSize declared = reader_.size();
    if (declared.isValid() && !declared.isEmpty() &&
        qint64(declared.width()) * declared.height() <= maxPixels)
        size_ = declared;
}

QImage BoundedImageReader::read(QSize scaledSize) {
    if (!size_)
        return {};
    if (scaledSize.isValid() && scaledSize != *size_)
        reader_.setScaledSize(scaledSize);
    return reader_.read();
}

QSize BoundedImageReader::fittedToPixels(QSize size, qint64 pixels) {
    const qint64 area = qint64(size.width()) * size.height();
    if (area <= pixels)
        return size;
    const double scale = std::sqrt(double(pixels) / double(area));
    // Rounded down, so the result stays within the budget. A very thin picture keeps a line of
    // one pixel and is cut to the budget along its length instead.
    const qint64 width = qint64(size.width() * scale);
    const qint64 height = qint64(size.height() * scale);
    if (width < 1)
        return {1, int(std::min<qint64>(size.height(), pixels))};
    if (height < 1)
        return {int(std::min<qint64>(size.width(), pixels)), 1};
    return {int(width), int(height)};
}
