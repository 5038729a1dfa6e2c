#pragma once

#include "DatabaseConnection.h"

#include <QString>

#include <optional>

struct sqlite3_blob;

// Reads the start of the text column of rows, one row after the other, without loading the rest
// of it: a copied log file of 50 MB would otherwise be read whole only to show a tool tip. Lives
// inside one read on the connection.
class TextPrefixReader {
public:
    TextPrefixReader(DatabaseConnection& db, const char* table, const char* column);
    ~TextPrefixReader();
    TextPrefixReader(const TextPrefixReader&) = delete;
    TextPrefixReader& operator=(const TextPrefixReader&) = delete;

    // The row's text whole, or its start holding at least its first `characters` user-perceived
    // characters; nothing when the row has no text. Throws DatabaseError.
    std::optional<QString> read(qint64 rowID, qsizetype characters);

private:
    // Points the handle at the row's value; false when the value is no text or bytes (NULL).
    bool moveTo(qint64 rowID);
    // The whole value as a column read gives it, for what incremental reading cannot open.
    std::optional<QString> readWhole(qint64 rowID);

    DatabaseConnection& db_;
    const char* table_;
    const char* column_;
    sqlite3_blob* blob_ = nullptr;
};
