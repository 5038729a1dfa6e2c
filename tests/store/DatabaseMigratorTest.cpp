/*
 * Tests the migrator that applies registered, named schema migrations to a SQLite file and records
 * each applied identifier in the schemaMigration table. Each test starts with a fresh file in a
 * temporary folder and a "parent" migration registered. migrate runs only migrations not yet
 * recorded, each in its own immediate transaction with foreign keys switched off. Each migration
 * gets a foreign_key_check before its commit, and the foreign_keys setting is restored afterwards.
 * A failing statement or a dangling reference rolls back that migration and stops the run.
 */
#include "DatabaseMigrator.h"
#include "DatabaseConnection.h"
#include "DatabaseError.h"
#include "QtPrinting.h"
#include "StatementLog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DatabaseMigratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        db_ = std::make_unique<DatabaseConnection>(folder_.filePath(QStringLiteral("m.sqlite")));
        migrator_.registerMigration("parent", {"CREATE TABLE parent (id INTEGER PRIMARY KEY)"});
    }

    // A migration whose statements leave a row that references nothing.
    void registerDanglingMigration() {
        // "child" inserts parentID 42 while parent is empty, so the foreign key check must fail.
        // "later" shows whether the run went on after that failure.
        migrator_.registerMigration("child",
                                    {"CREATE TABLE child (parentID INTEGER REFERENCES parent(id))",
                                     "INSERT INTO child VALUES (42)"});
        migrator_.registerMigration("later", {"CREATE TABLE later (x)"});
    }

    QStringList applied() {
        Statement statement = db_->prepare(R"(SELECT identifier FROM "schemaMigration")");
        QStringList identifiers;
        while (statement.step())
            identifiers.append(statement.row().textAt(0));
        return identifiers;
    }

    bool tableExists(const char* name) {
        return db_->fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE name = ?",
                               {QString::fromLatin1(name)}) == 1;
    }

    QTemporaryDir folder_;
    std::unique_ptr<DatabaseConnection> db_;
    DatabaseMigrator migrator_;
};

} // namespace

TEST_F(DatabaseMigratorTest, AppliesEachPendingMigrationWithForeignKeysCheckedAtTheEnd) {
    migrator_.registerMigration("second", {"CREATE TABLE second (x)"});
    migrator_.migrate(*db_);
    // The log is attached only after the first run, so the expected list covers just the second
    // run, which applies "third" alone. The first line shows that the bookkeeping table is created
    // on every run.
    const StatementLog log(db_->handle());
    migrator_.registerMigration("third", {"CREATE TABLE third (x)"});
    migrator_.migrate(*db_);
    EXPECT_EQ(
        log.statements(),
        QStringList({
            R"(CREATE TABLE IF NOT EXISTS "schemaMigration" (identifier TEXT NOT NULL PRIMARY KEY))",
            R"(SELECT identifier FROM "schemaMigration")",
            "PRAGMA foreign_keys",
            "PRAGMA foreign_keys = OFF",
            "BEGIN IMMEDIATE TRANSACTION",
            "CREATE TABLE third (x)",
            R"(INSERT INTO "schemaMigration" (identifier) VALUES (?))",
            "PRAGMA foreign_key_check",
            "COMMIT TRANSACTION",
            "PRAGMA foreign_keys = ON",
        }));
    EXPECT_EQ(applied(), QStringList({"parent", "second", "third"}));
}

TEST_F(DatabaseMigratorTest, AForeignKeyViolationFailsItsMigrationAndStopsTheRun) {
    registerDanglingMigration();
    try {
        migrator_.migrate(*db_);
        ADD_FAILURE() << "the dangling reference went unnoticed";
    } catch (const DatabaseError& error) {
        // 787 is SQLite's extended result code for a foreign key constraint failure.
        EXPECT_EQ(error.resultCode(), 787);
        EXPECT_NE(std::string(error.what()).find("child"), std::string::npos) << error.what();
    }
    // "parent" committed as its own migration before "child" failed, so it stays. "later" never
    // ran because the run stopped at "child".
    EXPECT_EQ(applied(), QStringList({"parent"}));
    EXPECT_TRUE(tableExists("parent"));
    EXPECT_FALSE(tableExists("child"));
    EXPECT_FALSE(tableExists("later"));
    EXPECT_FALSE(db_->isInTransaction());
    EXPECT_EQ(db_->fetchInt64("PRAGMA foreign_keys"), 1);
}

TEST_F(DatabaseMigratorTest, AFailingStatementRollsItsMigrationBack) {
    // The second statement fails because table parent already exists. The first statement's "kept"
    // table must roll back with it.
    migrator_.registerMigration("broken", {"CREATE TABLE kept (x)", "CREATE TABLE parent (x)"});
    EXPECT_THROW(migrator_.migrate(*db_), DatabaseError);
    EXPECT_EQ(applied(), QStringList({"parent"}));
    EXPECT_FALSE(tableExists("kept"));
    EXPECT_EQ(db_->fetchInt64("PRAGMA foreign_keys"), 1);
}

TEST_F(DatabaseMigratorTest, WithForeignKeysOffNoCheckRunsAndTheyStayOff) {
    // With foreign keys off before the run, the migrator skips the check, so the dangling row is
    // accepted. It also leaves the setting off rather than switching it on.
    db_->execute("PRAGMA foreign_keys = OFF");
    registerDanglingMigration();
    migrator_.migrate(*db_);
    EXPECT_EQ(applied(), QStringList({"parent", "child", "later"}));
    EXPECT_EQ(db_->fetchInt64("PRAGMA foreign_keys"), 0);
}
