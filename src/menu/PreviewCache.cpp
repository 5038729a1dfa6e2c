#include "PreviewCache.h"

#include "ClipItem.h"
#include "ClipThumbnail.h"

#include <QPixmap>

namespace {

// Pixmaps belong to the main thread; only the decoding runs on the pool.
QIcon iconOf(const std::optional<QImage>& thumbnail) {
    return thumbnail ? QIcon(QPixmap::fromImage(*thumbnail)) : QIcon();
}

} // namespace

void PreviewCache::prepare(const QList<ClipItem>& clips) {
    QList<const ClipItem*> missing;
    for (const ClipItem& clip : clips)
        if (clip.kind == ClipKind::image && clip.id && clip.data && !previews_.contains(*clip.id))
            missing << &clip;
    QList<std::optional<QImage>> thumbnails(missing.size());
    for (qsizetype i = 0; i < missing.size(); ++i)
        decoders_.start([&, i] { thumbnails[i] = ClipThumbnail::fromData(*missing[i]->data); });
    decoders_.waitForDone();
    for (qsizetype i = 0; i < missing.size(); ++i)
        previews_.insert(*missing[i]->id, new QIcon(iconOf(thumbnails[i])));
}

QIcon PreviewCache::preview(qint64 clipID, const QByteArray& data) {
    if (const QIcon* kept = previews_.object(clipID))
        return *kept;
    const QIcon icon = iconOf(ClipThumbnail::fromData(data));
    previews_.insert(clipID, new QIcon(icon));
    return icon;
}
