#pragma once

#include "DatabaseConnection.h"

#include <QString>

#include <mutex>
#include <type_traits>
#include <utility>

// Owns the store's one connection and runs every use of it one at a time, whichever thread
// calls. read and write run a function inside a transaction and hand back its result; a failure
// of the function or of a transaction statement rolls back and is thrown on.
// A function given to read or write never calls read or write itself.
class DatabaseQueue {
public:
    // Opens the connection; throws DatabaseError.
    explicit DatabaseQueue(const QString& path) : connection_(path) {}

    // PRAGMA query_only = 1, BEGIN DEFERRED, the function, COMMIT, PRAGMA query_only = 0.
    template <class Function> auto read(Function&& function) {
        std::lock_guard lock(mutex_);
        const QueryOnly queryOnly(connection_);
        return inTransaction(std::forward<Function>(function), [] {});
    }

    // BEGIN DEFERRED, the function, COMMIT; fails when SQLite has left the transaction meanwhile.
    template <class Function> auto write(Function&& function) {
        std::lock_guard lock(mutex_);
        return inTransaction(std::forward<Function>(function),
                             [this] { requireOpenTransaction(); });
    }

    // Runs the function on the connection outside any transaction (for the migration run).
    template <class Function> auto inDatabase(Function&& function) {
        std::lock_guard lock(mutex_);
        return std::forward<Function>(function)(connection_);
    }

private:
    // Read-only for its lifetime; the reset also runs after a failure.
    class QueryOnly {
    public:
        explicit QueryOnly(DatabaseConnection& connection);
        ~QueryOnly();
        QueryOnly(const QueryOnly&) = delete;
        QueryOnly& operator=(const QueryOnly&) = delete;

    private:
        DatabaseConnection& connection_;
    };

    template <class Function, class BeforeCommit>
    auto inTransaction(Function&& function, BeforeCommit beforeCommit) {
        begin();
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Function, DatabaseConnection&>>) {
                function(connection_);
                beforeCommit();
                commit();
            } else {
                auto result = function(connection_);
                beforeCommit();
                commit();
                return result;
            }
        } catch (...) {
            connection_.rollbackIfOpen();
            throw;
        }
    }

    void begin();
    void commit();
    void requireOpenTransaction() const;

    std::mutex mutex_;
    DatabaseConnection connection_;
};
