#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

// The small picture of an image entry shown in the menu: it fits inside 60 by 60, keeps the
// aspect ratio and is never enlarged.
class ClipThumbnail {
public:
    ClipThumbnail() = delete;

    static constexpr int side = 60;

    // A side of 1 or less counts as 1 when the ratio is taken.
    static QSize fittedSize(QSize source);
    // The thumbnail of encoded image bytes; nothing when they do not decode or declare a picture
    // beyond what the program decodes at all.
    static std::optional<QImage> fromData(const QByteArray& data);
};
