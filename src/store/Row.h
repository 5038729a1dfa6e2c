#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

struct sqlite3_stmt;

// The current result row of a statement. Columns are found by name without regard to letter case;
// the field readers apply the record rules: a missing optional column or NULL reads as absent, a
// missing required column or NULL in it throws RowReadError.
class Row {
public:
    enum StorageClass { integer, real, text, blob, null };

    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}

    std::optional<int> columnIndex(const char* name) const;
    // The column of a required field; throws when it is missing or NULL.
    int requiredColumn(const char* name) const;
    // The column of an optional field; nothing when it is missing or NULL.
    std::optional<int> optionalColumn(const char* name) const;

    StorageClass storageClassAt(int column) const;
    qint64 int64At(int column) const;
    double realAt(int column) const;
    // Invalid UTF-8 becomes U+FFFD; a U+0000 inside the text is kept.
    QString textAt(int column) const;
    QByteArray bytesAt(int column) const;

    qint64 requiredInt64(const char* name) const;
    std::optional<qint64> optionalInt64(const char* name) const;
    QString requiredText(const char* name) const;
    std::optional<QString> optionalText(const char* name) const;
    std::optional<QByteArray> optionalBytes(const char* name) const;
    // INTEGER or REAL: seconds since 1970-01-01 UTC; TEXT: a date text; anything else throws.
    QDateTime requiredDate(const char* name) const;

private:
    sqlite3_stmt* statement_;
};
