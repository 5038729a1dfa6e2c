#include "Storage.h"

#include "DatabaseError.h"
#include "DatabaseMigrator.h"
#include "RecordQueries.h"
#include "Settings.h"
#include "StorageSetupError.h"
#include "TextPrefixReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace {

const QString databaseFileName = QStringLiteral("korvela.sqlite");

// How long a thread that met a failed set-up waits for the main thread to end the program: far
// longer than the main thread is ever held up by one event.
constexpr std::chrono::seconds mainThreadPatience{10};

Storage* sharedInstance = nullptr;

constexpr const char* findTextStatement =
    R"(SELECT * FROM "clip" WHERE ("kind" = ?) AND ("text" = ?) LIMIT 1)";
// What the menu shows of an entry. They all come before the text and the image bytes in a row or
// from the index on "createdAt", so no row's overflow pages are read for them; typeof() tells
// whether there is a text without reading it.
constexpr const char* entryColumns = R"("id", "kind", "title", "createdAt", typeof("text") AS )"
                                     R"("textType")";
constexpr const char* trimStatement = "DELETE FROM clip WHERE id NOT IN\n"
                                      "(SELECT id FROM clip ORDER BY createdAt DESC LIMIT ?)";

// The LIKE pattern of a search: the text between two "%", or nothing when there is no search.
// No ESCAPE: "%" and "_" typed into the search act as wildcards.
std::optional<QString> likePattern(const std::optional<QString>& search) {
    if (!search || search->isEmpty())
        return std::nullopt;
    return QLatin1Char('%') + *search + QLatin1Char('%');
}

// The history newest first as these columns of "clip"; with a condition on the recognised text,
// only the rows whose title, text (both LIKE the pattern bound twice) or recognised text match.
QByteArray historyStatement(QByteArrayView columns, QByteArrayView recognisedCondition,
                            std::optional<qint64> limit) {
    QByteArray sql = "SELECT " + columns.toByteArray() + R"( FROM "clip")";
    if (!recognisedCondition.isEmpty())
        sql +=
            R"( WHERE ("title" LIKE ?) OR ("text" LIKE ?) OR )" + recognisedCondition.toByteArray();
    sql += R"( ORDER BY "createdAt" DESC)";
    if (limit)
        sql += " LIMIT " + QByteArray::number(*limit);
    return sql;
}

QString databasePath(const QString& folderPath) {
    return QDir(folderPath).filePath(databaseFileName);
}

// The folder is private to the user: it holds everything the user ever copied.
void createPrivateFolder(const QString& folderPath) {
    QDir().mkpath(QFileInfo(folderPath).absolutePath());
    if (::mkdir(QFile::encodeName(folderPath).constData(), 0700) != 0 && errno != EEXIST) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        throw StorageSetupError(databasePath(folderPath),
                                QStringLiteral("cannot create the folder %1: %2")
                                    .arg(QDir::toNativeSeparators(folderPath), reason));
    }
    if (!QFileInfo(folderPath).isDir())
        throw StorageSetupError(
            databasePath(folderPath),
            QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folderPath)));
}

// SQLite creates its files readable by everyone the umask allows, and gives its journal the
// database file's mode: a file made here first keeps both private, whatever the folder's rights.
// An existing file is left as it is; any other failure is SQLite's to report when it opens.
void createPrivateFile(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

QString preparedDatabasePath(const QString& folderPath) {
    createPrivateFolder(folderPath);
    const QString path = databasePath(folderPath);
    createPrivateFile(path);
    return path;
}

// Runs an operation whose failure is nobody's business but its own: the result is then empty.
template <class Operation> auto attempt(Operation&& operation) noexcept {
    using Result = decltype(operation());
    try {
        return operation();
    } catch (...) {
        if constexpr (!std::is_void_v<Result>)
            return Result();
    }
}

void reportOnce(const QString& message) {
    static std::once_flag once;
    std::call_once(once, [&] {
        std::fputs(message.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    });
}

// Without its store the program cannot go on. Qt may only be taken down from the main thread,
// so another thread that meets the failure first hands the ending over to it and waits; should
// the main thread not come round (it has no event loop or waits on this very thread), the
// process ends from here, without running anything of Qt's.
[[noreturn]] void endProgram(const QString& message) {
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        reportOnce(message);
        std::exit(EXIT_FAILURE);
    }
    QMetaObject::invokeMethod(
        app, [message] { endProgram(message); }, Qt::QueuedConnection);
    std::this_thread::sleep_for(mainThreadPatience);
    reportOnce(message);
    std::_Exit(EXIT_FAILURE);
}

qint64 nextSortIndex(qint64 largest) {
    if (largest == std::numeric_limits<qint64>::max())
        throw DatabaseError(SQLITE_ERROR, "no sort index after the largest one");
    return largest + 1;
}

} // namespace

Storage& Storage::shared() {
    // Nothing when the set-up failed; every thread that asks then ends the program.
    static const std::optional<QString> failure = [] {
        const QString location =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString folderPath = QDir(location).filePath(QStringLiteral("Korvela"));
        try {
            if (location.isEmpty())
                throw StorageSetupError(databasePath(folderPath),
                                        QStringLiteral("no data location"));
            sharedInstance = new Storage(folderPath);
            return std::optional<QString>();
        } catch (const StorageSetupError& error) {
            return std::optional<QString>(
                QStringLiteral("korvela: cannot open the history store at %1: %2\n")
                    .arg(QDir::toNativeSeparators(error.path()), error.reason()));
        }
    }();
    if (failure)
        endProgram(*failure);
    return *sharedInstance;
}

Storage::Storage(const QString& folderPath) try : dbQueue(preparedDatabasePath(folderPath)) {
    requireWritable();
    migrate();
} catch (const DatabaseError& error) {
    throw StorageSetupError(databasePath(folderPath), QString::fromUtf8(error.what()));
}

void Storage::migrate() {
    DatabaseMigrator migrator;
    migrator.registerMigration(
        QStringLiteral("v1"),
        {
            R"(CREATE TABLE "clip" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, "kind" TEXT NOT NULL, )"
            R"("title" TEXT NOT NULL, "text" TEXT, "data" BLOB, "appBundleID" TEXT, )"
            R"("createdAt" DATETIME NOT NULL))",
            R"(CREATE INDEX "clip_on_createdAt" ON "clip"("createdAt"))",
        });
    migrator.registerMigration(
        QStringLiteral("v2"),
        {
            R"(ALTER TABLE "clip" ADD COLUMN "rtf" BLOB)",
            R"(ALTER TABLE "clip" ADD COLUMN "ocrText" TEXT)",
            R"(CREATE TABLE "snippetFolder" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, )"
            R"("title" TEXT NOT NULL, "sortIndex" INTEGER NOT NULL DEFAULT 0))",
            R"(CREATE TABLE "snippet" ("id" INTEGER PRIMARY KEY AUTOINCREMENT, )"
            R"("folderID" INTEGER NOT NULL REFERENCES "snippetFolder"("id") ON DELETE CASCADE, )"
            R"("title" TEXT NOT NULL, "content" TEXT NOT NULL, )"
            R"("sortIndex" INTEGER NOT NULL DEFAULT 0))",
            R"(CREATE INDEX "snippet_on_folderID" ON "snippet"("folderID"))",
        });
    dbQueue.inDatabase([&](DatabaseConnection& db) { migrator.migrate(db); });
}

// A file SQLite may only read opens without complaint, and a folder that takes no journal only
// shows at the first write: every copy would then be lost in silence. A write that is rolled back
// finds both now and leaves the file as it was.
void Storage::requireWritable() {
    dbQueue.inDatabase([](DatabaseConnection& db) {
        if (sqlite3_db_readonly(db.handle(), "main") == 1)
            throw DatabaseError(SQLITE_READONLY, "the database file is read-only");
        db.execute("BEGIN IMMEDIATE TRANSACTION");
        try {
            const qint64 version = db.fetchInt64("PRAGMA user_version").value_or(0);
            db.execute("PRAGMA user_version = " + QByteArray::number(version));
        } catch (...) {
            db.rollbackIfOpen();
            throw;
        }
        db.execute("ROLLBACK TRANSACTION");
    });
}

template <class Function> auto Storage::safeRead(Function&& function) noexcept {
    return attempt([&] { return dbQueue.read(std::forward<Function>(function)); });
}

template <class Function> auto Storage::safeWrite(Function&& function) noexcept {
    return attempt([&] { return dbQueue.write(std::forward<Function>(function)); });
}

std::optional<qint64> Storage::insert(ClipItem item) {
    return insert(std::move(item), [] { return true; });
}

std::optional<qint64> Storage::insert(ClipItem item, const std::function<bool()>& stillWanted) {
    return safeWrite([&](DatabaseConnection& db) -> std::optional<qint64> {
        if (!stillWanted())
            return std::nullopt;
        if (item.kind == ClipKind::text && item.text) {
            const QString kindText = ClipKind(ClipKind::text).storedText();
            std::optional<ClipItem> stored =
                RecordQueries::fetchOne<ClipItem>(db, findTextStatement, {kindText, *item.text});
            if (stored) {
                // The entry keeps its title and source application; only its time moves, and
                // its rich text when the new copy brought one.
                stored->createdAt = QDateTime::currentDateTimeUtc();
                if (item.rtf)
                    stored->rtf = item.rtf;
                RecordQueries::update(db, *stored);
                return std::nullopt;
            }
        }
        RecordQueries::insert(db, item);
        db.execute(trimStatement, {Settings::historyLimit()});
        return item.id;
    });
}

QList<ClipItem> Storage::recent(std::optional<qint64> limit, const std::optional<QString>& search) {
    const std::optional<QString> pattern = likePattern(search);
    const QByteArray sql =
        historyStatement("*", pattern ? R"(("ocrText" LIKE ?))" : QByteArrayView(), limit);
    const QList<DatabaseValue> arguments =
        pattern ? QList<DatabaseValue>{*pattern, *pattern, *pattern} : QList<DatabaseValue>{};
    return safeRead([&](DatabaseConnection& db) {
        return RecordQueries::fetchAll<ClipItem>(db, sql, arguments);
    });
}

QList<ClipItem> Storage::recentEntries(std::optional<qint64> limit,
                                       const std::optional<QString>& search,
                                       qsizetype textCharacters) {
    const std::optional<QString> pattern = likePattern(search);
    const QList<DatabaseValue> arguments =
        pattern ? QList<DatabaseValue>{*pattern, *pattern} : QList<DatabaseValue>{};
    return safeRead([&](DatabaseConnection& db) {
        // The recognised texts are matched in memory: the same rows as ("ocrText" LIKE ?),
        // without reading every screenshot in the history for it.
        QByteArray recognisedCondition;
        if (pattern) {
            QByteArrayList ids;
            for (const qint64 id : recognisedTexts.matching(db, pattern->toUtf8()))
                ids.append(QByteArray::number(id));
            recognisedCondition = R"(("id" IN ()" + ids.join(", ") + "))";
        }
        Statement statement =
            db.prepare(historyStatement(entryColumns, recognisedCondition, limit));
        statement.bind(arguments);
        TextPrefixReader texts(db, ClipItem::tableName, "text");
        QList<ClipItem> entries;
        while (statement.step()) {
            ClipItem entry = ClipItem::fromRow(statement.row());
            if (entry.id && statement.row().requiredText("textType") != u"null")
                entry.text = texts.read(*entry.id, textCharacters);
            entries.append(std::move(entry));
        }
        return entries;
    });
}

std::optional<ClipItem> Storage::clip(qint64 id) {
    return safeRead([&](DatabaseConnection& db) {
        return RecordQueries::fetchOne<ClipItem>(
            db, R"(SELECT * FROM "clip" WHERE "id" = ? LIMIT 1)", {id});
    });
}

void Storage::setOCRText(const QString& text, qint64 clipID) {
    safeWrite([&](DatabaseConnection& db) {
        recognisedTexts.forget(clipID);
        db.execute("UPDATE clip SET ocrText = ? WHERE id = ?", {text, clipID});
    });
}

void Storage::clearAll() {
    safeWrite([](DatabaseConnection& db) { db.execute(R"(DELETE FROM "clip")"); });
}

QList<SnippetFolder> Storage::snippetFolders() {
    return safeRead([](DatabaseConnection& db) {
        return RecordQueries::fetchAll<SnippetFolder>(
            db, R"(SELECT * FROM "snippetFolder" ORDER BY "sortIndex", "id")");
    });
}

QList<Snippet> Storage::snippets(qint64 inFolder) {
    return safeRead([&](DatabaseConnection& db) {
        return RecordQueries::fetchAll<Snippet>(
            db, R"(SELECT * FROM "snippet" WHERE "folderID" = ? ORDER BY "sortIndex", "id")",
            {inFolder});
    });
}

std::optional<SnippetFolder> Storage::addFolder(const QString& title) {
    return safeWrite([&](DatabaseConnection& db) -> std::optional<SnippetFolder> {
        const qint64 largest =
            db.fetchInt64("SELECT COALESCE(MAX(sortIndex), -1) FROM snippetFolder").value_or(-1);
        SnippetFolder folder{std::nullopt, title, nextSortIndex(largest)};
        RecordQueries::insert(db, folder);
        return folder;
    });
}

std::optional<Snippet> Storage::addSnippet(qint64 folderID, const QString& title,
                                           const QString& content) {
    return safeWrite([&](DatabaseConnection& db) -> std::optional<Snippet> {
        const qint64 largest =
            db.fetchInt64("SELECT COALESCE(MAX(sortIndex), -1) FROM snippet WHERE folderID = ?",
                          {folderID})
                .value_or(-1);
        Snippet snippet{std::nullopt, folderID, title, content, nextSortIndex(largest)};
        RecordQueries::insert(db, snippet);
        return snippet;
    });
}

void Storage::update(const Snippet& snippet) {
    safeWrite([&](DatabaseConnection& db) { RecordQueries::update(db, snippet); });
}

void Storage::deleteFolder(qint64 id) {
    safeWrite([&](DatabaseConnection& db) {
        db.execute(R"(DELETE FROM "snippetFolder" WHERE "id" = ?)", {id});
    });
}

void Storage::deleteSnippet(qint64 id) {
    safeWrite([&](DatabaseConnection& db) {
        db.execute(R"(DELETE FROM "snippet" WHERE "id" = ?)", {id});
    });
}
