/*
 * Implements the queue's non-template steps: the read-only switch held by QueryOnly and the
 * transaction statements that inTransaction wraps around each function.
 */
#include "DatabaseQueue.h"

#include "DatabaseError.h"

#include <sqlite3.h>

DatabaseQueue::QueryOnly::QueryOnly(DatabaseConnection& connection) : connection_(connection) {
    connection_.execute("PRAGMA query_only = 1");
}

DatabaseQueue::QueryOnly::~QueryOnly() {
    try {
        connection_.execute("PRAGMA query_only = 0");
    } catch (...) {
        // The next write then fails as read-only; there is nobody to tell here.
    }
}

void DatabaseQueue::begin() {
    connection_.execute("BEGIN DEFERRED TRANSACTION");
}

void DatabaseQueue::commit() {
    connection_.execute("COMMIT TRANSACTION");
}

void DatabaseQueue::requireOpenTransaction() const {
    // SQLite can end a transaction itself after some errors, even when the function caught them;
    // the write then fails instead of committing.
    if (!connection_.isInTransaction())
        throw DatabaseError(SQLITE_ABORT, "the transaction was aborted");
}
