#include "RecognisedTextIndex.h"

#include <QSet>

#include <sqlite3.h>

QList<qint64> RecognisedTextIndex::matching(DatabaseConnection& db, const QByteArray& pattern) {
    update(db);
    QList<qint64> ids;
    for (auto it = texts_.cbegin(); it != texts_.cend(); ++it) {
        // What LIKE sees of both sides: the text up to its first U+0000.
        if (sqlite3_strlike(pattern.constData(), it.value().constData(), 0) == 0)
            ids.append(it.key());
    }
    return ids;
}

void RecognisedTextIndex::forget(qint64 rowID) {
    texts_.remove(rowID);
}

void RecognisedTextIndex::update(DatabaseConnection& db) {
    // Changes only when another connection commits; this connection's own writes keep the index
    // right through forget() and the look-up below.
    const std::optional<qint64> version = db.fetchInt64("PRAGMA data_version");
    if (version != dataVersion_) {
        texts_.clear();
        dataVersion_ = version;
    }
    // typeof() reads only the row's header, never the pages of the image before the text.
    Statement withText = db.prepare(R"(SELECT "id" FROM "clip" WHERE typeof("ocrText") != 'null')");
    QSet<qint64> present;
    while (withText.step())
        present.insert(withText.row().int64At(0));
    for (auto it = texts_.begin(); it != texts_.end();)
        it = present.contains(it.key()) ? std::next(it) : texts_.erase(it);
    for (const qint64 id : std::as_const(present)) {
        if (texts_.contains(id))
            continue;
        Statement text = db.prepare(R"(SELECT "ocrText" FROM "clip" WHERE "id" = ?)");
        text.bind({id});
        if (text.step())
            texts_.insert(id, text.row().bytesAt(0));
    }
}
