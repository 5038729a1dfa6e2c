/*
 * Reads and seeds the program's SQLite database from outside through the C API. Every call opens
 * its own connection. Reads use an immutable read-only URI that takes no locks, so rows() and
 * snippets() go through consistent(), which repeats a one-shot read until two in a row agree.
 * Writes open the file read-write with a busy timeout. unique_ptr deleters release connections and
 * statements, and a missing file, a missing table or a failed step turns into an empty result or
 * false rather than an error.
 */
#include "HistoryDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>

#include <sqlite3.h>

#include <memory>

namespace {

// Only for the snippet seeding, which writes while the program is idle.
constexpr int busyTimeoutMs = 3000;
// Lock-free reads can catch the file in the middle of the program's commit; two equal reads in a
// row are taken as a consistent one.
constexpr int consistentReadAttempts = 5;

// Deleters that let unique_ptr close connections and finalize statements on every early return.
struct Closer {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement prepare(sqlite3* connection, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // On error the statement is left null, for instance before the program has created the table,
    // so callers test the result for null.
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    return Statement(statement);
}

std::optional<QString> optionalText(sqlite3_stmt* statement, int column) {
    // A NULL column becomes nullopt while an empty string stays an empty QString, so the two
    // remain distinct.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    // sqlite3_column_text is called before sqlite3_column_bytes, so the count is the length of the
    // UTF-8 text.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

QByteArray bytes(sqlite3_stmt* statement, int column) {
    const void* blob = sqlite3_column_blob(statement, column);
    // A NULL or zero-length blob gives a null pointer and so an empty QByteArray.
    return blob
               ? QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(statement, column))
               : QByteArray();
}

bool bindText(sqlite3_stmt* statement, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when this function
    // returns.
    return sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

} // namespace

HistoryDatabase::HistoryDatabase(QString path) : path_(std::move(path)) {
}

sqlite3* HistoryDatabase::open(bool writable) const {
    if (!QFile::exists(path_))
        return nullptr;
    // The program waits only briefly for another reader's shared lock before its write fails;
    // a test that polls the file must not be the reason a copy is lost, so it takes no lock.
    const QByteArray name =
        writable ? QFile::encodeName(path_)
                 : QUrl::fromLocalFile(path_).toEncoded() + QByteArrayLiteral("?immutable=1");
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    sqlite3* connection = nullptr;
    // sqlite3_open_v2 can hand back a handle even when it fails, so that handle is closed here.
    if (sqlite3_open_v2(name.constData(), &connection, flags, nullptr) != SQLITE_OK) {
        sqlite3_close(connection);
        return nullptr;
    }
    sqlite3_busy_timeout(connection, busyTimeoutMs);
    return connection;
}

std::optional<std::vector<ClipRow>> HistoryDatabase::readOnce() const {
    const Connection connection(open(false));
    if (!connection)
        return std::nullopt;
    const Statement statement =
        prepare(connection.get(), "SELECT id, kind, title, text, data, rtf, ocrText, appBundleID "
                                  "FROM clip ORDER BY createdAt DESC, id DESC");
    if (!statement)
        return std::nullopt;
    std::vector<ClipRow> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        // kind and title read as empty when NULL, while the other optional columns keep NULL as
        // nullopt.
        rows.push_back(ClipRow{.id = sqlite3_column_int64(row, 0),
                               .kind = optionalText(row, 1).value_or(QString()),
                               .title = optionalText(row, 2).value_or(QString()),
                               .text = optionalText(row, 3),
                               .data = bytes(row, 4),
                               .rtf = bytes(row, 5),
                               .ocrText = optionalText(row, 6),
                               .appBundleID = optionalText(row, 7)});
    }
    // Any end other than SQLITE_DONE, such as an error from a page caught mid-write, throws away
    // the partial list.
    if (step != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

std::optional<QStringList> HistoryDatabase::readSnippetsOnce() const {
    const Connection connection(open(false));
    if (!connection)
        return std::nullopt;
    const Statement statement = prepare(
        connection.get(), "SELECT f.title, s.title, s.content FROM snippet s JOIN snippetFolder f "
                          "ON f.id = s.folderID ORDER BY f.sortIndex, f.id, s.sortIndex, s.id");
    if (!statement)
        return std::nullopt;
    QStringList snippets;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        QStringList columns;
        for (int column = 0; column < 3; ++column)
            columns << optionalText(statement.get(), column).value_or(QString());
        // Folder Work, snippet Sig and content Regards give "Work/Sig/Regards"; a NULL column
        // leaves an empty segment.
        snippets << columns.join(u'/');
    }
    if (step != SQLITE_DONE)
        return std::nullopt;
    return snippets;
}

template <class Read> auto HistoryDatabase::consistent(Read read) const {
    // Up to five pairs of reads, ten in all. A pair counts only when both reads succeeded and
    // compare equal, and then the first is returned. When no pair agrees, as while the file is
    // still missing, the result is the empty value of the read's type.
    for (int attempt = 0; attempt < consistentReadAttempts; ++attempt) {
        const auto first = read();
        const auto second = read();
        if (first && second && *first == *second)
            return *first;
    }
    return typename decltype(read())::value_type();
}

std::vector<ClipRow> HistoryDatabase::rows() const {
    return consistent([this] { return readOnce(); });
}

QStringList HistoryDatabase::snippets() const {
    return consistent([this] { return readSnippetsOnce(); });
}

std::optional<ClipRow> HistoryDatabase::rowWithText(const QString& text) const {
    // rows() is newest first, so the newest entry with this text wins; rows whose text is NULL
    // never match.
    for (const ClipRow& row : rows()) {
        if (row.text == text)
            return row;
    }
    return std::nullopt;
}

std::optional<std::pair<qint64, qint64>> HistoryDatabase::counts() const {
    // A single read, not passed through consistent(); COUNT(ocrText) counts only the non-NULL
    // values.
    const Connection connection(open(false));
    if (!connection)
        return std::nullopt;
    const Statement statement =
        prepare(connection.get(), "SELECT COUNT(*), COUNT(ocrText) FROM clip");
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    return std::pair(sqlite3_column_int64(statement.get(), 0),
                     sqlite3_column_int64(statement.get(), 1));
}

bool HistoryDatabase::addEntries(const std::vector<ClipRow>& entries) const {
    const Connection connection(open(true));
    if (!connection)
        return false;
    // Starting one second after now places the entries after those already stored. Entry i gets
    // start plus i milliseconds, so the last entry is the newest: with start at 12:00:01.000,
    // entries 0 and 1 get 12:00:01.000 and 12:00:01.001.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ClipRow& entry = entries[i];
        // Only kind, title, text and data are written; id and the other columns are left to the
        // database.
        const Statement insert =
            prepare(connection.get(), "INSERT INTO clip (kind, title, text, data, createdAt) "
                                      "VALUES (?, ?, ?, ?, ?)");
        const QString createdAt =
            start.addMSecs(qint64(i)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        const bool bound =
            insert && bindText(insert.get(), 1, entry.kind) &&
            bindText(insert.get(), 2, entry.title) &&
            (entry.text ? bindText(insert.get(), 3, *entry.text)
                        : sqlite3_bind_null(insert.get(), 3) == SQLITE_OK) &&
            (entry.data.isNull()
                 ? sqlite3_bind_null(insert.get(), 4)
                 : sqlite3_bind_blob(insert.get(), 4, entry.data.constData(),
                                     int(entry.data.size()), SQLITE_TRANSIENT)) == SQLITE_OK &&
            bindText(insert.get(), 5, createdAt);
        // Each insert commits on its own, so a failure returns false with the earlier entries
        // already stored.
        if (!bound || sqlite3_step(insert.get()) != SQLITE_DONE)
            return false;
    }
    return true;
}

bool HistoryDatabase::addSnippetFolder(const QString& folderTitle, const QString& snippetTitle,
                                       const QString& content) const {
    const Connection connection(open(true));
    if (!connection)
        return false;
    const Statement folder =
        prepare(connection.get(), "INSERT INTO snippetFolder (title, sortIndex) VALUES (?, 0)");
    if (!folder || !bindText(folder.get(), 1, folderTitle) ||
        sqlite3_step(folder.get()) != SQLITE_DONE)
        return false;
    // The new folder's rowid becomes the snippet's folderID, which links the two inserts made on
    // this connection.
    const sqlite3_int64 folderID = sqlite3_last_insert_rowid(connection.get());
    const Statement snippet =
        prepare(connection.get(),
                "INSERT INTO snippet (folderID, title, content, sortIndex) VALUES (?, ?, ?, 0)");
    return snippet && sqlite3_bind_int64(snippet.get(), 1, folderID) == SQLITE_OK &&
           bindText(snippet.get(), 2, snippetTitle) && bindText(snippet.get(), 3, content) &&
           sqlite3_step(snippet.get()) == SQLITE_DONE;
}
