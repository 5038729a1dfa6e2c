#pragma once

#include <QByteArray>
#include <QCache>
#include <QIcon>
#include <QList>
#include <QThreadPool>

struct ClipItem;

// Previews of image entries by clip id, so that reopening the menu does not decode the same
// screenshots again. An id is never reused and an entry's image bytes never change, so a kept
// preview is always the one a fresh decode would give. Bounded: the least recently shown
// previews are dropped first.
class PreviewCache {
public:
    // Decodes the previews of these entries' images that are not kept yet, several at once: a
    // menu of twenty screenshots would otherwise wait for twenty decodes one after the other.
    void prepare(const QList<ClipItem>& clips);
    // The preview of the entry's image bytes; a null icon when they do not decode.
    QIcon preview(qint64 clipID, const QByteArray& data);

private:
    // Three menus' worth of previews, a few kilobytes each.
    QCache<qint64, QIcon> previews_{120};
    QThreadPool decoders_;
};
