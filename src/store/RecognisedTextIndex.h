#pragma once

#include "DatabaseConnection.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

// The recognised texts of the history, kept in memory for searching. A row's recognised text is
// stored after its image bytes, so reading it from the file walks every page of the screenshot;
// a search keystroke over a hundred screenshots would read hundreds of megabytes. Matching here
// follows SQLite's LIKE exactly, so a search finds the same rows either way.
// Used only on the store's connection, inside its reads and writes.
class RecognisedTextIndex {
public:
    // The ids of the rows whose recognised text is LIKE the pattern (no ESCAPE). First brought
    // up to date with the file: a row that gained a text is read once, a row gone is dropped,
    // and a commit by another process starts the index afresh. Throws DatabaseError.
    QList<qint64> matching(DatabaseConnection& db, const QByteArray& pattern);
    // The row's text is about to change on this connection; it is read again when next needed.
    void forget(qint64 rowID);

private:
    void update(DatabaseConnection& db);

    QHash<qint64, QByteArray> texts_;
    std::optional<qint64> dataVersion_;
};
