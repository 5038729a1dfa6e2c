/*
 * Reads values from the current row of a prepared statement, by column index or by name. Named
 * access finds the column case-insensitively; the required forms throw RowReadError for a missing
 * column or a NULL, the optional forms give no value for either. requiredDate accepts integer
 * seconds, fractional seconds or date text, and throws when none yields a valid date.
 */
#include "Row.h"

#include "DateText.h"
#include "RowReadError.h"

#include <QStringDecoder>

#include <sqlite3.h>

#include <cmath>

namespace {

// Beyond this many seconds a REAL is no point in time that a date can hold.
constexpr double maximumSeconds = 1e14;

std::optional<QDateTime> dateFromSeconds(double seconds) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > maximumSeconds)
        return std::nullopt;
    // Whole microseconds first, so that binary noise in the double cannot move the millisecond,
    // then truncation to the millisecond like the stored date text.
    const qint64 microseconds = std::llround(seconds * 1e6);
    // Floors rather than truncating toward zero: -1500 microseconds gives -2 milliseconds, not -1,
    // so times before the epoch are cut back in time order too.
    const qint64 milliseconds = microseconds / 1000 - (microseconds % 1000 < 0 ? 1 : 0);
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

} // namespace

// Compares result-column names without regard to ASCII case; with duplicate names the first one
// wins.
std::optional<int> Row::columnIndex(const char* name) const {
    const int count = sqlite3_column_count(statement_);
    for (int column = 0; column < count; ++column) {
        if (sqlite3_stricmp(sqlite3_column_name(statement_, column), name) == 0)
            return column;
    }
    return std::nullopt;
}

int Row::requiredColumn(const char* name) const {
    const std::optional<int> column = columnIndex(name);
    if (!column)
        throw RowReadError(RowReadError::missingColumn, QString::fromUtf8(name));
    // A NULL in a required column counts as a mismatch, not as a missing column.
    if (storageClassAt(*column) == null)
        throw RowReadError(RowReadError::valueMismatch, QString::fromUtf8(name));
    return *column;
}

std::optional<int> Row::optionalColumn(const char* name) const {
    const std::optional<int> column = columnIndex(name);
    // An absent column and a NULL both read as no value.
    if (!column || storageClassAt(*column) == null)
        return std::nullopt;
    return column;
}

Row::StorageClass Row::storageClassAt(int column) const {
    // The storage class belongs to this row's value, so one column can differ from row to row.
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return integer;
    case SQLITE_FLOAT:
        return real;
    case SQLITE_TEXT:
        return text;
    case SQLITE_BLOB:
        return blob;
    default:
        return null;
    }
}

qint64 Row::int64At(int column) const {
    // No type check: SQLite converts any other storage class by its own rules, NULL giving 0.
    return sqlite3_column_int64(statement_, column);
}

double Row::realAt(int column) const {
    return sqlite3_column_double(statement_, column);
}

QString Row::textAt(int column) const {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A text may begin with U+FEFF as copied; it is content, not a byte-order mark to drop.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    // The byte count is taken after the text pointer, so it counts the UTF-8 form just produced.
    return decoder(QByteArrayView(utf8, sqlite3_column_bytes(statement_, column)));
}

QByteArray Row::bytesAt(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    // A NULL or zero-length blob gives a null pointer and zero bytes, hence an empty array.
    return QByteArray(bytes, sqlite3_column_bytes(statement_, column));
}

qint64 Row::requiredInt64(const char* name) const {
    return int64At(requiredColumn(name));
}

std::optional<qint64> Row::optionalInt64(const char* name) const {
    const std::optional<int> column = optionalColumn(name);
    return column ? std::optional(int64At(*column)) : std::nullopt;
}

QString Row::requiredText(const char* name) const {
    return textAt(requiredColumn(name));
}

std::optional<QString> Row::optionalText(const char* name) const {
    const std::optional<int> column = optionalColumn(name);
    return column ? std::optional(textAt(*column)) : std::nullopt;
}

std::optional<QByteArray> Row::optionalBytes(const char* name) const {
    const std::optional<int> column = optionalColumn(name);
    return column ? std::optional(bytesAt(*column)) : std::nullopt;
}

QDateTime Row::requiredDate(const char* name) const {
    const int column = requiredColumn(name);
    std::optional<QDateTime> date;
    switch (storageClassAt(column)) {
    case integer:
        // Integers are whole seconds since the epoch, in UTC.
        date = QDateTime::fromSecsSinceEpoch(int64At(column), Qt::UTC);
        break;
    case real:
        date = dateFromSeconds(realAt(column));
        break;
    case text:
        // The raw bytes go to the parser, so the text is never decoded to a QString.
        date = DateText::parse(bytesAt(column));
        break;
    default:
        break;
    }
    // Another storage class, a failed conversion or an invalid result all throw the same mismatch.
    if (!date || !date->isValid())
        throw RowReadError(RowReadError::valueMismatch, QString::fromUtf8(name));
    return *date;
}
