/*
 * Covers how the store behaves when it cannot be set up or written, and where its files live. Each
 * state in brokenFolders is fed to a directly opened store, which must throw StorageSetupError
 * naming the database path and a reason, and to Storage::shared(), which the death tests expect to
 * end the process with code 1 and a message on stderr. DataHome redirects XDG_DATA_HOME so the
 * shared store lands in a temporary folder, and WriteProtection makes a file or folder read-only
 * for the length of a scope. The remaining tests check file modes and that the shared store is one
 * object across threads.
 */
#include "DatabaseConnection.h"
#include "QtPrinting.h"
#include "Storage.h"
#include "StorageSetupError.h"
#include "StorageTestAccess.h"
#include "WriteProtection.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

// ASSERT_TRUE only returns from this void helper, so a failed open marks the test failed but the
// caller goes on. The file is closed when the QFile leaves scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The states of the data folder in which no store can be set up.
const struct {
    const char* name;
    // Builds the broken state at a folder path that does not exist yet.
    std::function<void(const QString& folder)> prepare;
} brokenFolders[] = {
    {"the folder is a file", [](const QString& folder) { writeFile(folder, "not a folder"); }},
    {"the database is no database",
     [](const QString& folder) {
         QDir().mkpath(folder);
         // A file of repeated 'x' bytes has no valid database header, so SQLite cannot read it as
         // a database.
         writeFile(folder + "/korvela.sqlite", QByteArray(4096, 'x'));
     }},
    {"a migration fails",
     [](const QString& folder) {
         QDir().mkpath(folder);
         // A clip table of the wrong shape keeps the store's migrations from running on it. The
         // connection is a temporary, closed at the end of the statement, so the store later opens
         // the file alone.
         DatabaseConnection(folder + "/korvela.sqlite").execute("CREATE TABLE clip (x)");
     }},
};

// Points the data location at a folder of the test's own for as long as it lives.
class DataHome {
public:
    DataHome() : saved_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path()));
    }
    // Members are destroyed after this body, so the variable is restored before the temporary
    // directory is removed.
    ~DataHome() { qputenv("XDG_DATA_HOME", saved_); }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    // The folder the shared store is expected to use under the redirected data location; it is not
    // created here.
    QString folder() const { return dir_.filePath(QStringLiteral("Korvela")); }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
};

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // An empty result stands for both an unreadable file and an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    // Only permission bits are returned, or 0 when stat fails, so a missing file never matches an
    // expected mode such as 0600.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// The two ways a store on disk can refuse writes: the file itself, or its folder, where SQLite
// must create its journal beside the file.
const struct {
    const char* name;
    // "." protects the data folder itself.
    const char* protectedPart; // relative to the data folder
} unwritableStores[] = {
    {"read-only database file", "korvela.sqlite"},
    {"folder that takes no journal", "."},
};

} // namespace

TEST(StorageSetupTest, AStoreThatCannotBeSetUpReportsWhereAndWhy) {
    for (const auto& broken : brokenFolders) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Korvela"));
        broken.prepare(folder);
        try {
            StorageTestAccess::open(folder);
            ADD_FAILURE() << broken.name << ": the store opened";
        } catch (const StorageSetupError& error) {
            // The reported path is the database file, not the folder, even in the case where the
            // folder is itself a file.
            EXPECT_EQ(error.path(), folder + "/korvela.sqlite") << broken.name;
            EXPECT_FALSE(error.reason().isEmpty()) << broken.name;
        }
    }
}

TEST(StorageSetupTest, AFailedMigrationLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Korvela"));
    // Index 2 is the failed-migration case; the file is then read back with a fresh connection of
    // its own.
    brokenFolders[2].prepare(folder);
    EXPECT_THROW(StorageTestAccess::open(folder), StorageSetupError);
    DatabaseConnection db(folder + "/korvela.sqlite");
    // Neither the index nor any migration row remains after the failed open.
    EXPECT_EQ(db.fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE name = 'clip_on_createdAt'"),
              0);
    EXPECT_EQ(db.fetchInt64(R"(SELECT COUNT(*) FROM "schemaMigration")"), 0);
}

TEST(StorageSetupDeathTest, TheSharedStoreEndsTheProgramWhenItCannotBeSetUp) {
    // The threadsafe style re-runs the test binary for the child instead of forking the current
    // process, which suits the threads these tests start; the child builds Storage::shared() from
    // scratch.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& broken : brokenFolders) {
        const DataHome home;
        broken.prepare(home.folder());
        EXPECT_EXIT(Storage::shared(), ::testing::ExitedWithCode(1),
                    "korvela: cannot open the history store at .*/Korvela/korvela\\.sqlite: .+")
            << broken.name;
    }
}

// Says, as the process ends, on which thread it was ended.
void tellTheEndingThread() {
    // This needs a QCoreApplication to exist when the exit handler runs, since it compares against
    // that object's thread.
    const bool onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    std::fputs(onMainThread ? "ended on the main thread\n" : "ended on another thread\n", stderr);
}

TEST(StorageSetupDeathTest, AFailureMetFirstOnAnotherThreadEndsTheProgramFromTheMainThread) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DataHome home;
    brokenFolders[1].prepare(home.folder());
    // The detached thread meets the failure first, while the main thread runs an event loop that
    // never quits on its own; the expected output shows the exit was carried out on the main
    // thread, where the atexit handler then reports it.
    EXPECT_EXIT(
        {
            std::atexit(tellTheEndingThread);
            std::thread([] { Storage::shared(); }).detach();
            QEventLoop().exec();
        },
        ::testing::ExitedWithCode(1),
        "korvela: cannot open the history store at [^\n]*/Korvela/korvela\\.sqlite: [^\n]+\n"
        "ended on the main thread\n$");
}

TEST(StorageSetupDeathTest, TheOtherThreadEndsTheProgramItselfWhenTheMainThreadDoesNotComeRound) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DataHome home;
    brokenFolders[1].prepare(home.folder());
    // The main thread waits for the very thread that met the failure. Nothing of the process's
    // own ending runs then, so the exit handler says nothing.
    EXPECT_EXIT(
        {
            std::atexit(tellTheEndingThread);
            std::thread([] { Storage::shared(); }).join();
        },
        ::testing::ExitedWithCode(1),
        "korvela: cannot open the history store at [^\n]*/Korvela/korvela\\.sqlite: "
        "[^\n]+\n$");
}

TEST(StorageSetupTest, AStoreThatCannotBeWrittenFailsAndIsLeftAsItWas) {
    for (const auto& unwritable : unwritableStores) {
        SCOPED_TRACE(unwritable.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Korvela"));
        const QString file = folder + "/korvela.sqlite";
        // Creates the store once while writable, with one snippet folder so there is data to find
        // later; the returned unique_ptr is a temporary, so that store closes at the end of this
        // line.
        StorageTestAccess::open(folder)->addFolder(QStringLiteral("kept"));
        // Snapshot of the bytes, compared after the protected open to show nothing was written.
        const QByteArray before = contentsOf(file);
        {
            const WriteProtection protection(QDir(folder).filePath(unwritable.protectedPart));
            // Root can write regardless of permission bits, so when the protection does not take,
            // the test is skipped instead of failing.
            if (!protection.applied())
                GTEST_SKIP() << "this file system cannot make a file read-only for root";
            try {
                StorageTestAccess::open(folder);
                ADD_FAILURE() << "the store opened";
            } catch (const StorageSetupError& error) {
                EXPECT_EQ(error.path(), file);
                EXPECT_FALSE(error.reason().isEmpty());
            }
        }
        // Checked after the protection has been lifted at the end of the inner scope.
        EXPECT_EQ(contentsOf(file), before);
        // No journal is left behind by the refused open.
        EXPECT_FALSE(QFile::exists(file + "-journal"));
        // The same store, writable again, opens with its data.
        EXPECT_EQ(StorageTestAccess::open(folder)->snippetFolders().size(), 1);
    }
}

TEST(StorageSetupDeathTest, TheSharedStoreEndsTheProgramWhenItCannotBeWritten) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DataHome home;
    StorageTestAccess::open(home.folder());
    const WriteProtection protection(home.folder() + "/korvela.sqlite");
    if (!protection.applied())
        GTEST_SKIP() << "this file system cannot make a file read-only for root";
    EXPECT_EXIT(
        Storage::shared(), ::testing::ExitedWithCode(1),
        "korvela: cannot open the history store at .*/Korvela/korvela\\.sqlite: .*read-only");
}

TEST(StorageSetupTest, TheDatabaseAndItsJournalArePrivateInAnOpenFolder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Korvela"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A world-writable folder, together with the zero umask below, would give new files full
    // rights unless the store sets them itself.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // umask returns the previous mask, which is restored right after the open so later tests are
    // unaffected.
    const mode_t savedMask = ::umask(0);
    const std::unique_ptr<Storage> storage = StorageTestAccess::open(folder);
    ::umask(savedMask);

    const QString file = folder + "/korvela.sqlite";
    EXPECT_EQ(modeOf(file), 0600u);
    // The journal exists while a write is under way.
    StorageTestAccess::inDatabase(*storage, [&](DatabaseConnection& db) {
        db.execute("BEGIN IMMEDIATE TRANSACTION");
        // The insert and delete make a change inside the transaction, so SQLite creates the
        // journal, whose mode is checked before the rollback removes it.
        db.execute(R"(INSERT INTO "snippetFolder" ("title") VALUES ('x'))");
        db.execute(R"(DELETE FROM "snippetFolder")");
        EXPECT_EQ(modeOf(file + "-journal"), 0600u);
        db.execute("ROLLBACK TRANSACTION");
    });
    // The folder's own rights are the user's business once it exists.
    EXPECT_EQ(modeOf(folder), 0777u);
}

TEST(StorageSharedTest, OneStoreInAPrivateFolderUnderTheDataLocation) {
    // Four threads ask for the shared store at once; each slot must then hold the same address as
    // a later call.
    std::vector<Storage*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (Storage*& slot : seen)
        threads.emplace_back([&slot] { slot = &Storage::shared(); });
    for (std::thread& thread : threads)
        thread.join();
    for (Storage* storage : seen)
        EXPECT_EQ(storage, &Storage::shared());

    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Korvela";
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFile::exists(folder + "/korvela.sqlite"));
    // The folder follows XDG_DATA_HOME, so this check needs that variable to be set for the test
    // run.
    EXPECT_EQ(folder, qEnvironmentVariable("XDG_DATA_HOME") + "/Korvela");
}
