#pragma once

#include <QByteArray>
#include <QCache>
#include <QIcon>
#include <QList>
#include <QThreadPool>

#include <functional>
#include <optional>

struct ClipItem;

// Previews of image entries by clip id, so that reopening the menu or typing into its search
// neither reads nor decodes the same screenshots again. An id is never reused and an entry's
// image bytes never change, so a kept preview is always the one a fresh decode would give.
// Bounded: the least recently shown previews are dropped first.
class PreviewCache {
public:
    // Reads the image bytes of one entry; nothing when they cannot be read. Called on the
    // decoding threads.
    using ImageSource = std::function<std::optional<QByteArray>(qint64 clipID)>;

    explicit PreviewCache(ImageSource source);

    // Makes the previews of these image entries that are not kept yet, two at a time: a menu of
    // twenty screenshots would wait for twenty decodes one after the other, and reading all of
    // them first would hold every screenshot in memory at once.
    void prepare(const QList<ClipItem>& clips);
    // The kept preview of the entry; a null icon when it was not prepared or does not decode.
    QIcon preview(qint64 clipID);

private:
    ImageSource source_;
    // Three menus' worth of previews, a few kilobytes each.
    QCache<qint64, QIcon> previews_{120};
    static constexpr int decodersAtOnce = 2;
    QThreadPool decoders_;
};
