#pragma once

#include "ColumnValue.h"
#include "DatabaseConnection.h"
#include "DatabaseValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Reading and writing whole records (ClipItem, SnippetFolder, Snippet) over one connection. A
// record names its table (tableName), lists its columns in field order (columnValues) and reads
// itself from a row (fromRow).
class RecordQueries {
public:
    RecordQueries() = delete;

    // Every row read as a Record; the first unreadable row fails the whole fetch.
    template <class Record>
    static QList<Record> fetchAll(DatabaseConnection& db, QByteArrayView sql,
                                  const QList<DatabaseValue>& arguments = {}) {
        Statement statement = db.prepare(sql);
        statement.bind(arguments);
        QList<Record> records;
        while (statement.step())
            records.append(Record::fromRow(statement.row()));
        return records;
    }

    template <class Record>
    static std::optional<Record> fetchOne(DatabaseConnection& db, QByteArrayView sql,
                                          const QList<DatabaseValue>& arguments = {}) {
        Statement statement = db.prepare(sql);
        statement.bind(arguments);
        if (!statement.step())
            return std::nullopt;
        return Record::fromRow(statement.row());
    }

    // Inserts every column, id included, and gives the record the row id the database assigned.
    template <class Record> static void insert(DatabaseConnection& db, Record& record) {
        const QList<ColumnValue> columns = record.columnValues();
        db.execute(insertStatement(Record::tableName, columns), valuesOf(columns));
        record.id = db.lastInsertRowId();
    }

    // Writes every column but id into the row with the record's id; throws when no row changed.
    template <class Record> static void update(DatabaseConnection& db, const Record& record) {
        const QList<ColumnValue> columns = record.columnValues();
        QList<DatabaseValue> arguments = valuesOf(columns.sliced(1));
        arguments.append(columns.first().value);
        db.execute(updateStatement(Record::tableName, columns), arguments);
        requireChange(db);
    }

    // INSERT INTO "t" ("a", "b") VALUES (?,?)
    static QByteArray insertStatement(const char* table, const QList<ColumnValue>& columns);
    // UPDATE "t" SET "b"=?, "c"=? WHERE "a"=?, the first column being the id.
    static QByteArray updateStatement(const char* table, const QList<ColumnValue>& columns);

private:
    static QList<DatabaseValue> valuesOf(const QList<ColumnValue>& columns);
    static void requireChange(DatabaseConnection& db);
};
