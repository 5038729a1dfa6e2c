#include "TextPrefixReader.h"

#include "DatabaseError.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <sqlite3.h>

#include <algorithm>

namespace {

// Enough for 1500 characters of any script in one read; only unusual texts (long runs of
// combining marks) need a second.
constexpr qsizetype firstReadBytes = 16 * 1024;

bool holdsMoreCharactersThan(const QString& text, qsizetype characters) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype seen = 0; seen <= characters; ++seen) {
        if (finder.toNextBoundary() == -1)
            return false;
    }
    return true;
}

} // namespace

TextPrefixReader::TextPrefixReader(DatabaseConnection& db, const char* table, const char* column)
    : db_(db), table_(table), column_(column) {
}

TextPrefixReader::~TextPrefixReader() {
    sqlite3_blob_close(blob_);
}

std::optional<QString> TextPrefixReader::read(qint64 rowID, qsizetype characters) {
    if (!moveTo(rowID))
        return readWhole(rowID);
    const qsizetype size = sqlite3_blob_bytes(blob_);
    for (qsizetype bytes = std::min(size, firstReadBytes);; bytes = std::min(size, bytes * 4)) {
        QByteArray utf8(bytes, Qt::Uninitialized);
        const int code = sqlite3_blob_read(blob_, utf8.data(), int(bytes), 0);
        if (code != SQLITE_OK)
            throw DatabaseError(code, sqlite3_errmsg(db_.handle()));
        // Decoded as a column read decodes; a character cut at the end is left out.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder(utf8);
        // Every cluster before the last one read is whole: what follows can only extend the last.
        if (bytes == size || holdsMoreCharactersThan(text, characters))
            return text;
    }
}

bool TextPrefixReader::moveTo(qint64 rowID) {
    if (blob_ && sqlite3_blob_reopen(blob_, rowID) == SQLITE_OK)
        return true;
    // A handle that failed to move is spent; the next row gets a new one.
    sqlite3_blob_close(blob_);
    blob_ = nullptr;
    return sqlite3_blob_open(db_.handle(), "main", table_, column_, rowID, 0, &blob_) == SQLITE_OK;
}

std::optional<QString> TextPrefixReader::readWhole(qint64 rowID) {
    const QByteArray sql =
        QByteArray("SELECT \"") + column_ + "\" FROM \"" + table_ + "\" WHERE \"id\" = ?";
    Statement statement = db_.prepare(sql);
    statement.bind({rowID});
    if (!statement.step())
        return std::nullopt;
    return statement.row().optionalText(column_);
}
