#include "PreviewCache.h"

#include "ClipThumbnail.h"

#include <QPixmap>

QIcon PreviewCache::preview(qint64 clipID, const QByteArray& data) {
    if (const QIcon* kept = previews_.object(clipID))
        return *kept;
    const std::optional<QImage> thumbnail = ClipThumbnail::fromData(data);
    const QIcon icon = thumbnail ? QIcon(QPixmap::fromImage(*thumbnail)) : QIcon();
    previews_.insert(clipID, new QIcon(icon));
    return icon;
}
