#include "DatabaseConnection.h"

#include "DatabaseError.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// Another process reading the file (a backup, the sqlite3 shell) holds its lock for
// milliseconds; without waiting, a copy committed at that moment would be lost. The bound keeps a
// reader that never lets go from stalling the menu or the capture for long.
constexpr int busyTimeoutMs = 250;
// Kibibytes of file pages kept in memory. Every page of a copied screenshot passes through the
// cache and would keep it full, at SQLite's default of two megabytes, for the rest of the run;
// the pages the menu and its search read again at every opening fit in far less.
constexpr int pageCacheKiB = 512;

int openFlags() {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_libversion_number() > 3036999)
        flags |= SQLITE_OPEN_EXRESCODE;
    return flags;
}

} // namespace

DatabaseConnection::DatabaseConnection(const QString& path) {
    const int code =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, openFlags(), nullptr);
    if (code != SQLITE_OK) {
        // A failed open may still hand back a handle that carries the message and must be closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DatabaseError(code, message);
    }
    try {
        configure();
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

DatabaseConnection::~DatabaseConnection() {
    sqlite3_close_v2(db_);
}

void DatabaseConnection::configure() {
    for (const int option : {SQLITE_DBCONFIG_DQS_DDL, SQLITE_DBCONFIG_DQS_DML}) {
        const int code = sqlite3_db_config(db_, option, 0, static_cast<int*>(nullptr));
        if (code != SQLITE_OK)
            fail(code);
    }
    execute("PRAGMA foreign_keys = ON");
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    execute("PRAGMA cache_size = -" + QByteArray::number(pageCacheKiB));
    if (sqlite3_libversion_number() <= 3036999)
        sqlite3_extended_result_codes(db_, 1);
    // Opening is lazy: a file that is no database only shows itself at the first statement.
    Statement check = prepare("SELECT * FROM sqlite_master LIMIT 1");
    check.step();
}

Statement DatabaseConnection::prepare(QByteArrayView sql) {
    sqlite3_stmt* statement = nullptr;
    const int code =
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    if (code != SQLITE_OK)
        fail(code);
    return Statement(statement);
}

void DatabaseConnection::execute(QByteArrayView sql, const QList<DatabaseValue>& arguments) {
    Statement statement = prepare(sql);
    statement.bind(arguments);
    statement.run();
}

std::optional<qint64> DatabaseConnection::fetchInt64(QByteArrayView sql,
                                                     const QList<DatabaseValue>& arguments) {
    Statement statement = prepare(sql);
    statement.bind(arguments);
    if (!statement.step() || statement.row().storageClassAt(0) == Row::null)
        return std::nullopt;
    return statement.row().int64At(0);
}

qint64 DatabaseConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

qint64 DatabaseConnection::changes() const {
    return sqlite3_changes64(db_);
}

bool DatabaseConnection::isInTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

void DatabaseConnection::rollbackIfOpen() noexcept {
    if (!isInTransaction())
        return;
    try {
        execute("ROLLBACK TRANSACTION");
    } catch (...) {
        // Nothing more can be done; the failure that led here is reported by the caller.
    }
}

void DatabaseConnection::fail(int resultCode) const {
    throw DatabaseError(resultCode, sqlite3_errmsg(db_));
}
