#include "PreviewCache.h"

#include "ClipItem.h"
#include "ClipThumbnail.h"
#include "ProcessMemory.h"

#include <QPixmap>

namespace {

// Pixmaps belong to the main thread; only the decoding runs on the pool.
QIcon iconOf(const std::optional<QImage>& thumbnail) {
    return thumbnail ? QIcon(QPixmap::fromImage(*thumbnail)) : QIcon();
}

// An image entry whose preview is still to be made.
struct PendingPreview {
    qint64 clipID;
    bool read = false;
    std::optional<QImage> thumbnail;
};

} // namespace

PreviewCache::PreviewCache(ImageSource source) : source_(std::move(source)) {
    decoders_.setMaxThreadCount(decodersAtOnce);
}

void PreviewCache::prepare(const QList<ClipItem>& clips) {
    QList<PendingPreview> pending;
    for (const ClipItem& clip : clips) {
        if (clip.kind == ClipKind::image && clip.id && !previews_.contains(*clip.id))
            pending.append(PendingPreview{*clip.id, false, std::nullopt});
    }
    if (pending.isEmpty())
        return;
    // Each decoder reads one entry's bytes and makes its preview before it takes the next, so
    // only as many screenshots as there are decoders are in memory at once.
    for (PendingPreview& preview : pending) {
        decoders_.start([this, &preview] {
            const std::optional<QByteArray> data = source_(preview.clipID);
            if (!data)
                return;
            preview.read = true;
            preview.thumbnail = ClipThumbnail::fromData(*data);
        });
    }
    decoders_.waitForDone();
    // An entry whose bytes could not be read now gets no preview this time, not a lasting blank
    // one.
    for (const PendingPreview& preview : pending) {
        if (preview.read)
            previews_.insert(preview.clipID, new QIcon(iconOf(preview.thumbnail)));
    }
    // The decoders' screenshots are freed by now; without this their memory would stay with
    // the process.
    ProcessMemory::giveBackFreed();
}

QIcon PreviewCache::preview(qint64 clipID) {
    const QIcon* kept = previews_.object(clipID);
    return kept ? *kept : QIcon();
}
