#include "PreviewCache.h"

#include "ClipItem.h"
#include "ClipThumbnail.h"

#include <QPixmap>

namespace {

// Pixmaps belong to the main thread; only the decoding runs on the pool.
QIcon iconOf(const std::optional<QImage>& thumbnail) {
    return thumbnail ? QIcon(QPixmap::fromImage(*thumbnail)) : QIcon();
}

// An image entry whose preview is still to be made, with its bytes.
struct PendingPreview {
    qint64 clipID;
    QByteArray data;
    std::optional<QImage> thumbnail;
};

} // namespace

void PreviewCache::prepare(const QList<ClipItem>& clips) {
    QList<PendingPreview> pending;
    for (const ClipItem& clip : clips) {
        if (clip.kind != ClipKind::image || !clip.id || previews_.contains(*clip.id))
            continue;
        // An entry whose bytes cannot be read now gets no preview this time, not a lasting
        // blank one.
        if (std::optional<QByteArray> data = source_(*clip.id))
            pending.append({*clip.id, std::move(*data), std::nullopt});
    }
    for (PendingPreview& preview : pending)
        decoders_.start([&preview] { preview.thumbnail = ClipThumbnail::fromData(preview.data); });
    decoders_.waitForDone();
    for (const PendingPreview& preview : pending)
        previews_.insert(preview.clipID, new QIcon(iconOf(preview.thumbnail)));
}

QIcon PreviewCache::preview(qint64 clipID) {
    const QIcon* kept = previews_.object(clipID);
    return kept ? *kept : QIcon();
}
