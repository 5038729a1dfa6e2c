/*
 * Owns one SQLite prepared statement: arguments are bound by position, step or run advances it,
 * and row reads the current result. Every SQLite failure becomes a DatabaseError with the
 * connection's message.
 */
#include "Statement.h"

#include "DatabaseError.h"

#include <sqlite3.h>

#include <utility>

namespace {

// The message is the connection's latest error, so it is read before any other call on that
// connection.
[[noreturn]] void fail(sqlite3_stmt* statement, int resultCode) {
    throw DatabaseError(resultCode, sqlite3_errmsg(sqlite3_db_handle(statement)));
}

} // namespace

Statement::Statement(sqlite3_stmt* statement) : statement_(statement) {
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

// The moved-from object holds null, and sqlite3_finalize on null does nothing.
Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {
}

void Statement::bind(const QList<DatabaseValue>& arguments) {
    // SQLite numbers parameters from 1, so argument 0 goes to parameter 1.
    for (qsizetype i = 0; i < arguments.size(); ++i)
        bindAt(static_cast<int>(i + 1), arguments[i]);
}

void Statement::bindAt(int index, const DatabaseValue& value) {
    int code = SQLITE_OK;
    if (const auto* number = std::get_if<qint64>(&value)) {
        code = sqlite3_bind_int64(statement_, index, *number);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed when this branch ends.
        const QByteArray utf8 = text->toUtf8();
        code = sqlite3_bind_text64(statement_, index, utf8.constData(), utf8.size(),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* bytes = std::get_if<QByteArray>(&value)) {
        // Empty bytes stay a zero-length BLOB, never NULL.
        code = bytes->isEmpty() ? sqlite3_bind_zeroblob(statement_, index, 0)
                                : sqlite3_bind_blob64(statement_, index, bytes->constData(),
                                                      bytes->size(), SQLITE_TRANSIENT);
    } else {
        // Any other alternative of DatabaseValue binds as NULL.
        code = sqlite3_bind_null(statement_, index);
    }
    if (code != SQLITE_OK)
        fail(statement_, code);
}

bool Statement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // fail never returns, so no return value follows.
    fail(statement_, code);
}

// Any rows are stepped over and dropped, for statements run for their effect.
void Statement::run() {
    while (step()) {
    }
}
