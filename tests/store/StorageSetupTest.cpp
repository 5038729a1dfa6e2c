#include "DatabaseConnection.h"
#include "QtPrinting.h"
#include "Storage.h"
#include "StorageSetupError.h"
#include "StorageTestAccess.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The states of the data folder in which no store can be set up.
const struct {
    const char* name;
    std::function<void(const QString& folder)> prepare;
} brokenFolders[] = {
    {"the folder is a file", [](const QString& folder) { writeFile(folder, "not a folder"); }},
    {"the database is no database",
     [](const QString& folder) {
         QDir().mkpath(folder);
         writeFile(folder + "/korvela.sqlite", QByteArray(4096, 'x'));
     }},
    {"a migration fails",
     [](const QString& folder) {
         QDir().mkpath(folder);
         DatabaseConnection(folder + "/korvela.sqlite").execute("CREATE TABLE clip (x)");
     }},
};

// Points the data location at a folder of the test's own for as long as it lives.
class DataHome {
public:
    DataHome() : saved_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path()));
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", saved_); }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    QString folder() const { return dir_.filePath(QStringLiteral("Korvela")); }

private:
    QTemporaryDir dir_;
    QByteArray saved_;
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
            EXPECT_EQ(error.path(), folder + "/korvela.sqlite") << broken.name;
            EXPECT_FALSE(error.reason().isEmpty()) << broken.name;
        }
    }
}

TEST(StorageSetupTest, AFailedMigrationLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Korvela"));
    brokenFolders[2].prepare(folder);
    EXPECT_THROW(StorageTestAccess::open(folder), StorageSetupError);
    DatabaseConnection db(folder + "/korvela.sqlite");
    EXPECT_EQ(db.fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE name = 'clip_on_createdAt'"),
              0);
    EXPECT_EQ(db.fetchInt64(R"(SELECT COUNT(*) FROM "schemaMigration")"), 0);
}

TEST(StorageSetupDeathTest, TheSharedStoreEndsTheProgramWhenItCannotBeSetUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& broken : brokenFolders) {
        const DataHome home;
        broken.prepare(home.folder());
        EXPECT_EXIT(Storage::shared(), ::testing::ExitedWithCode(1),
                    "korvela: cannot open the history store at .*/Korvela/korvela\\.sqlite: .+")
            << broken.name;
    }
}

TEST(StorageSharedTest, OneStoreInAPrivateFolderUnderTheDataLocation) {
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
    EXPECT_EQ(folder, qEnvironmentVariable("XDG_DATA_HOME") + "/Korvela");
}
