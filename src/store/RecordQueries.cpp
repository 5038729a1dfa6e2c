/*
 * Builds the INSERT and UPDATE texts that the RecordQueries templates execute, flattens column
 * values into bound arguments, and turns an update that touched no row into an error.
 */
#include "RecordQueries.h"

#include "DatabaseError.h"

#include <sqlite3.h>

namespace {

// Double quotes make the name an identifier, never a string literal.
QByteArray quoted(const QString& name) {
    return '"' + name.toUtf8() + '"';
}

} // namespace

QByteArray RecordQueries::insertStatement(const char* table, const QList<ColumnValue>& columns) {
    QByteArrayList names;
    QByteArrayList placeholders;
    for (const ColumnValue& column : columns) {
        names.append(quoted(column.name));
        placeholders.append("?");
    }
    return "INSERT INTO " + quoted(QString::fromUtf8(table)) + " (" + names.join(", ") +
           ") VALUES (" + placeholders.join(',') + ")";
}

QByteArray RecordQueries::updateStatement(const char* table, const QList<ColumnValue>& columns) {
    QByteArrayList assignments;
    // The first column is the id: it is left out of SET and used in WHERE, matching the argument
    // order update builds. The list must hold at least the id.
    for (const ColumnValue& column : columns.sliced(1))
        assignments.append(quoted(column.name) + "=?");
    return "UPDATE " + quoted(QString::fromUtf8(table)) + " SET " + assignments.join(", ") +
           " WHERE " + quoted(columns.first().name) + "=?";
}

QList<DatabaseValue> RecordQueries::valuesOf(const QList<ColumnValue>& columns) {
    QList<DatabaseValue> values;
    values.reserve(columns.size());
    for (const ColumnValue& column : columns)
        values.append(column.value);
    return values;
}

void RecordQueries::requireChange(DatabaseConnection& db) {
    // changes() counts only the most recent statement's rows, so this must directly follow the
    // UPDATE.
    if (db.changes() == 0)
        throw DatabaseError(SQLITE_NOTFOUND, "no row with that id");
}
