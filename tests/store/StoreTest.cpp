/*
 * Implements the StoreTest fixture: each test gets a store opened through StorageTestAccess on a
 * folder inside its own temporary directory, a second connection opened on first use for raw reads
 * and writes, and helpers that build clip items at fixed times.
 */
#include "StoreTest.h"
#include "QtPrinting.h"

#include "DefaultsFile.h"
#include "StatementLog.h"
#include "StorageTestAccess.h"

#include <QFile>

void StoreTest::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    // Removing the settings file before the store opens means no setting from an earlier test
    // carries over.
    QFile::remove(DefaultsFile::path());
    reopen();
}

QString StoreTest::databasePath() const {
    return folderPath() + QStringLiteral("/korvela.sqlite");
}

void StoreTest::reopen() {
    // The raw connection is dropped first, so the store reopens the file with no second connection
    // holding it.
    raw_.reset();
    storage_.reset();
    storage_ = StorageTestAccess::open(folderPath());
}

void StoreTest::reopenOn(const QList<QByteArray>& statements) {
    raw_.reset();
    storage_.reset();
    // With the old file gone, raw() creates a new database from the statements; raw_ is reset
    // again so that connection is closed before the store opens the file.
    ASSERT_TRUE(QFile::remove(databasePath()));
    executeAll(statements);
    raw_.reset();
    storage_ = StorageTestAccess::open(folderPath());
}

void StoreTest::executeInStore(QByteArrayView sql) {
    StorageTestAccess::inDatabase(storage(), [&](DatabaseConnection& db) { db.execute(sql); });
}

qint64 StoreTest::int64InStore(QByteArrayView sql) {
    return StorageTestAccess::inDatabase(
        storage(), [&](DatabaseConnection& db) { return db.fetchInt64(sql).value_or(-1); });
}

void StoreTest::executeAll(const QList<QByteArray>& statements) {
    for (const QByteArray& statement : statements)
        raw().execute(statement);
}

DatabaseConnection& StoreTest::raw() {
    // Opened only on first use, so a test that never calls raw() works through the store's
    // connection alone.
    if (!raw_)
        raw_ = std::make_unique<DatabaseConnection>(databasePath());
    return *raw_;
}

QStringList StoreTest::texts(QByteArrayView sql) {
    Statement statement = raw().prepare(sql);
    QStringList result;
    while (statement.step())
        result.append(statement.row().textAt(0));
    return result;
}

qint64 StoreTest::count(const char* table) {
    // Returns -1 when the count cannot be read; the table name is spliced into the SQL unquoted.
    return raw().fetchInt64("SELECT COUNT(*) FROM " + QByteArray(table)).value_or(-1);
}

QStringList StoreTest::statementsOf(const std::function<void()>& action) {
    sqlite3* db = StorageTestAccess::inDatabase(
        storage(), [](DatabaseConnection& connection) { return connection.handle(); });
    // The log hooks the store's own connection handle, so only that connection's statements are
    // recorded, and only until the log is destroyed on return.
    const StatementLog log(db);
    action();
    return log.statements();
}

ClipItem StoreTest::textItem(const QString& text, const QDateTime& createdAt) {
    ClipItem item;
    item.kind = ClipKind::text;
    // The title keeps at most the first 20 characters of the text.
    item.title = text.left(20);
    item.text = text;
    item.createdAt = createdAt;
    return item;
}

ClipItem StoreTest::imageItem(const QByteArray& data, const QDateTime& createdAt) {
    ClipItem item;
    item.kind = ClipKind::image;
    item.title = QStringLiteral("Изображение");
    item.data = data;
    item.createdAt = createdAt;
    return item;
}

QDateTime StoreTest::fixedTime(qint64 secondsLater) {
    // Seconds are added in UTC, so fixedTime(500) is 14:15:29.042 on the same day.
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 42), Qt::UTC).addSecs(secondsLater);
}
