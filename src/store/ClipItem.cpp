#include "ClipItem.h"

#include "DateText.h"
#include "Row.h"
#include "RowReadError.h"

namespace {

ClipKind kindFrom(const Row& row) {
    const int column = row.requiredColumn("kind");
    const Row::StorageClass storage = row.storageClassAt(column);
    if (storage == Row::text || storage == Row::blob) {
        // Invalid UTF-8 turns into U+FFFD here and then matches no kind.
        if (const auto kind = ClipKind::fromStoredText(row.textAt(column)))
            return *kind;
    }
    throw RowReadError(RowReadError::valueMismatch, QStringLiteral("kind"));
}

} // namespace

ClipItem ClipItem::fromRow(const Row& row) {
    ClipItem item;
    item.id = row.optionalInt64("id");
    item.kind = kindFrom(row);
    item.title = row.requiredText("title");
    item.text = row.optionalText("text");
    item.data = row.optionalBytes("data");
    item.rtf = row.optionalBytes("rtf");
    item.ocrText = row.optionalText("ocrText");
    item.appBundleID = row.optionalText("appBundleID");
    item.createdAt = row.requiredDate("createdAt");
    return item;
}

QList<ColumnValue> ClipItem::columnValues() const {
    // An invalid time is written as NULL, so the NOT NULL column refuses the row instead of
    // storing a text that would make the whole history unreadable.
    const DatabaseValue created =
        createdAt.isValid() ? DatabaseValue(DateText::format(createdAt)) : DatabaseValue();
    return {
        {QStringLiteral("id"), databaseValue(id)},
        {QStringLiteral("kind"), kind.storedText()},
        {QStringLiteral("title"), title},
        {QStringLiteral("text"), databaseValue(text)},
        {QStringLiteral("data"), databaseValue(data)},
        {QStringLiteral("rtf"), databaseValue(rtf)},
        {QStringLiteral("ocrText"), databaseValue(ocrText)},
        {QStringLiteral("appBundleID"), databaseValue(appBundleID)},
        {QStringLiteral("createdAt"), created},
    };
}
