#include "ClipThumbnail.h"

#include "BoundedImageReader.h"

#include <algorithm>
#include <cmath>

QSize ClipThumbnail::fittedSize(QSize source) {
    const double scale = std::min({double(side) / std::max(source.width(), 1),
                                   double(side) / std::max(source.height(), 1), 1.0});
    // A very thin image still keeps a visible line of at least one pixel.
    return {std::max(1, int(std::lround(source.width() * scale))),
            std::max(1, int(std::lround(source.height() * scale)))};
}

std::optional<QImage> ClipThumbnail::fromData(const QByteArray& data) {
    BoundedImageReader reader(data);
    // Asking the reader for the small size up front lets the PNG decoder scale row by row
    // instead of building the whole screenshot in memory first.
    const std::optional<QSize> source = reader.size();
    if (!source)
        return std::nullopt;
    QImage image = reader.read(fittedSize(*source));
    if (image.isNull())
        return std::nullopt;
    return image;
}
