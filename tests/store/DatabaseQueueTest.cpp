/*
 * Tests the queue that runs callbacks on one SQLite connection. write wraps its callback in a
 * deferred transaction and commits it. If any exception escapes, write rolls back and rethrows it.
 * read does the same but also sets query_only for the callback and resets it afterwards, even
 * after a failure. SetUp creates table t first and only then attaches a statement log to the
 * queue's connection handle, so every log starts empty.
 */
#include "DatabaseQueue.h"
#include "DatabaseError.h"
#include "QtPrinting.h"
#include "StatementLog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

class DatabaseQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        queue_ = std::make_unique<DatabaseQueue>(folder_.filePath(QStringLiteral("q.sqlite")));
        queue_->write([](DatabaseConnection& db) { db.execute("CREATE TABLE t (x)"); });
        log_ = std::make_unique<StatementLog>(
            queue_->inDatabase([](DatabaseConnection& db) { return db.handle(); }));
    }

    qint64 rows() {
        return queue_->read([](DatabaseConnection& db) {
            // value_or(-1) turns a query that yields no row into -1, so it can't pass for a count.
            return db.fetchInt64("SELECT COUNT(*) FROM t").value_or(-1);
        });
    }

    QTemporaryDir folder_;
    std::unique_ptr<DatabaseQueue> queue_;
    std::unique_ptr<StatementLog> log_;
};

} // namespace

TEST_F(DatabaseQueueTest, WriteCommitsAndHandsBackTheResult) {
    const qint64 id = queue_->write([](DatabaseConnection& db) {
        db.execute("INSERT INTO t VALUES (1)");
        return db.lastInsertRowId();
    });
    EXPECT_EQ(id, 1);
    EXPECT_EQ(log_->statements(), QStringList({"BEGIN DEFERRED TRANSACTION",
                                               "INSERT INTO t VALUES (1)", "COMMIT TRANSACTION"}));
    EXPECT_EQ(rows(), 1);
}

TEST_F(DatabaseQueueTest, AFailedWriteRollsBackWholeAndThrowsItsFirstError) {
    EXPECT_THROW(queue_->write([](DatabaseConnection& db) {
        db.execute("INSERT INTO t VALUES (1)");
        db.execute("INSERT INTO missing VALUES (1)");
    }),
                 DatabaseError);
    // The INSERT into the missing table does not appear, and the first INSERT is undone by the
    // rollback. The second write shows that an exception of the caller's own type also rolls back
    // and reaches the caller unchanged.
    EXPECT_EQ(log_->statements(),
              QStringList({"BEGIN DEFERRED TRANSACTION", "INSERT INTO t VALUES (1)",
                           "ROLLBACK TRANSACTION"}));
    EXPECT_THROW(queue_->write([](DatabaseConnection& db) {
        db.execute("INSERT INTO t VALUES (2)");
        throw std::runtime_error("the caller's own failure");
    }),
                 std::runtime_error);
    EXPECT_EQ(rows(), 0);
}

TEST_F(DatabaseQueueTest, AWriteWhoseTransactionEndedOnItsOwnFails) {
    // The callback ends the transaction itself, so there is nothing left for write to commit.
    // write must throw rather than report success, and the insert is gone.
    EXPECT_THROW(queue_->write([](DatabaseConnection& db) {
        db.execute("INSERT INTO t VALUES (1)");
        db.execute("ROLLBACK TRANSACTION");
    }),
                 DatabaseError);
    EXPECT_FALSE(log_->statements().contains("COMMIT TRANSACTION"));
    EXPECT_EQ(rows(), 0);
}

TEST_F(DatabaseQueueTest, ReadRunsQueryOnlyAndResetsItAlsoAfterAFailure) {
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(
        log_->statements(),
        QStringList({"PRAGMA query_only = 1", "BEGIN DEFERRED TRANSACTION",
                     "SELECT COUNT(*) FROM t", "COMMIT TRANSACTION", "PRAGMA query_only = 0"}));
    EXPECT_THROW(
        queue_->read([](DatabaseConnection& db) { db.execute("INSERT INTO t VALUES (1)"); }),
        DatabaseError);
    EXPECT_EQ(
        log_->statements().mid(5),
        QStringList({"PRAGMA query_only = 1", "BEGIN DEFERRED TRANSACTION",
                     "INSERT INTO t VALUES (1)", "ROLLBACK TRANSACTION", "PRAGMA query_only = 0"}));
    // A write succeeding right after the failed read shows that query_only went back to 0.
    queue_->write([](DatabaseConnection& db) { db.execute("INSERT INTO t VALUES (1)"); });
    EXPECT_EQ(rows(), 1);
}
