/*
 * Checks the schema the store lays down or upgrades: a fresh folder gets a private directory, the
 * database file and the current tables, a file holding only the first migration is brought forward
 * with its rows kept, a second open changes nothing, and the store's connection refuses
 * double-quoted literals and dangling foreign keys. Each test starts from the StoreTest fixture
 * and reads results through its second connection, except where a setting lives on the store's own
 * connection.
 */
#include "QtPrinting.h"
#include "StoreTest.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

using StorageSchemaTest = StoreTest;

// sqlite_master keeps a table's text as it was written, so this must match the store's first
// migration exactly; currentSchema builds the expected current clip text from it.
const QByteArray v1Clip =
    R"(CREATE TABLE "clip" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "kind" TEXT NOT NULL, )"
    R"("title" TEXT NOT NULL, "text" TEXT, "data" BLOB, "appBundleID" TEXT, )"
    R"("createdAt" DATETIME NOT NULL))";
const QByteArray v1Index = R"(CREATE INDEX "clip_on_createdAt" ON "clip"("createdAt"))";

// Rows as 'type|name|sql' in the byte order that ORDER BY name gives: 'snippetFolder' comes before
// 'snippet_on_folderID' because 'F' sorts below '_'. The clip entry drops v1Clip's closing
// parenthesis and appends the two later columns.
QStringList currentSchema() {
    return {
        "table|clip|" + QString::fromUtf8(v1Clip).chopped(1) + R"(, "rtf" BLOB, "ocrText" TEXT))",
        "index|clip_on_createdAt|" + QString::fromUtf8(v1Index),
        R"(table|schemaMigration|CREATE TABLE "schemaMigration" (identifier TEXT NOT NULL PRIMARY KEY))",
        "table|snippet|" +
            QStringLiteral(
                R"(CREATE TABLE "snippet" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, )"
                R"("folderID" INTEGER NOT NULL REFERENCES "snippetFolder"("id") ON DELETE CASCADE, )"
                R"("title" TEXT NOT NULL, "content" TEXT NOT NULL, "sortIndex" INTEGER NOT NULL DEFAULT 0))"),
        R"(table|snippetFolder|CREATE TABLE "snippetFolder" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, )"
        R"("title" TEXT NOT NULL, "sortIndex" INTEGER NOT NULL DEFAULT 0))",
        R"(index|snippet_on_folderID|CREATE INDEX "snippet_on_folderID" ON "snippet"("folderID"))",
        "index|sqlite_autoindex_schemaMigration_1|",
        "table|sqlite_sequence|CREATE TABLE sqlite_sequence(name,seq)",
    };
}

} // namespace

TEST_F(StorageSchemaTest, FirstStartCreatesPrivateFolderFileAndCurrentSchema) {
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(folderPath()).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFileInfo(databasePath()).isFile());

    // COALESCE turns the automatic index's NULL sql into the empty text after its last bar in
    // currentSchema.
    EXPECT_EQ(texts("SELECT type || '|' || name || '|' || COALESCE(sql, '') FROM sqlite_master "
                    "ORDER BY name"),
              currentSchema());
    EXPECT_EQ(texts(R"(SELECT identifier FROM "schemaMigration" ORDER BY rowid)"),
              QStringList({"v1", "v2"}));
    // foreign_keys is set per connection, so it is read on the store's own connection rather than
    // the second one.
    EXPECT_EQ(int64InStore("PRAGMA foreign_keys"), 1);
}

TEST_F(StorageSchemaTest, FileWithOnlyV1GetsV2AndKeepsItsRows) {
    reopenOn({
        v1Clip,
        v1Index,
        R"(CREATE TABLE "schemaMigration" (identifier TEXT NOT NULL PRIMARY KEY))",
        R"(INSERT INTO "schemaMigration" VALUES ('v1'), ('v9'))",
        "INSERT INTO clip (kind, title, text, data, appBundleID, createdAt) VALUES "
        "('text', 'old', 'old text', NULL, 'org.editor', '2023-01-02 03:04:05.006')",
    });
    // v2 is added, while the unknown 'v9' is left in place.
    EXPECT_EQ(texts(R"(SELECT identifier FROM "schemaMigration" ORDER BY identifier)"),
              QStringList({"v1", "v2", "v9"}));
    EXPECT_EQ(texts("SELECT type || '|' || name || '|' || COALESCE(sql, '') FROM sqlite_master "
                    "ORDER BY name"),
              currentSchema());
    const QList<ClipItem> items = storage().recent();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().title, "old");
    EXPECT_EQ(items.first().text, QStringLiteral("old text"));
    EXPECT_EQ(items.first().appBundleID, QStringLiteral("org.editor"));
    // The stored text is read as UTC, with .006 kept as 6 milliseconds.
    EXPECT_EQ(items.first().createdAt, QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5, 6), Qt::UTC));
    EXPECT_FALSE(items.first().rtf.has_value());
    EXPECT_FALSE(items.first().ocrText.has_value());
    EXPECT_EQ(int64InStore("PRAGMA foreign_keys"), 1);
}

TEST_F(StorageSchemaTest, SecondStartChangesNothing) {
    const std::optional<qint64> id = storage().insert(textItem("kept"));
    ASSERT_TRUE(id.has_value());
    // SQLite raises schema_version on every schema change, so an unchanged value shows that the
    // reopen ran no migration.
    const qint64 schemaVersion = int64InStore("PRAGMA schema_version");
    reopen();
    EXPECT_EQ(int64InStore("PRAGMA schema_version"), schemaVersion);
    EXPECT_EQ(texts(R"(SELECT identifier FROM "schemaMigration" ORDER BY rowid)"),
              QStringList({"v1", "v2"}));
    ASSERT_EQ(storage().recent().size(), 1);
    EXPECT_EQ(storage().recent().first().id, id);
}

TEST_F(StorageSchemaTest, ConnectionRefusesDoubleQuotedLiteralsAndDanglingReferences) {
    // SQLite can fall back to reading a double-quoted word that names no column as a string; with
    // that fallback both statements would succeed, so each throw shows the fallback is off.
    for (const char* sql : {R"(SELECT "no such column")",
                            R"(INSERT INTO "snippetFolder" ("title") VALUES ("quoted"))"}) {
        EXPECT_THROW(executeInStore(sql), DatabaseError) << sql;
    }
    try {
        // No folder 99 exists, so the foreign key check rejects the row.
        executeInStore("INSERT INTO snippet (folderID, title, content) VALUES (99, 't', 'c')");
        ADD_FAILURE() << "a snippet without its folder was stored";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.resultCode(), 787); // SQLITE_CONSTRAINT_FOREIGNKEY
    }
    EXPECT_EQ(count("snippetFolder") + count("snippet"), 0);
}
