#pragma once

#include "DatabaseValue.h"
#include "Statement.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct sqlite3;

// The one open SQLite connection of the store, configured once when opened: extended result
// codes, no double-quoted string literals, foreign keys on, a short wait for another process's
// lock, a small page cache. Not thread-safe by itself; the database queue serialises its use.
class DatabaseConnection {
public:
    // Opens (or creates) the file and checks that it is a database; throws DatabaseError.
    explicit DatabaseConnection(const QString& path);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    Statement prepare(QByteArrayView sql);
    // Runs one statement to its end, discarding any rows.
    void execute(QByteArrayView sql, const QList<DatabaseValue>& arguments = {});
    // The first column of the first row as an integer; nothing when there is no row or it is NULL.
    std::optional<qint64> fetchInt64(QByteArrayView sql,
                                     const QList<DatabaseValue>& arguments = {});

    qint64 lastInsertRowId() const;
    qint64 changes() const;
    bool isInTransaction() const;
    // Ends an open transaction without its changes; quiet, since it only runs after a failure
    // whose own error is the one to report.
    void rollbackIfOpen() noexcept;
    sqlite3* handle() const { return db_; }

private:
    void configure();
    [[noreturn]] void fail(int resultCode) const;

    sqlite3* db_ = nullptr;
};
