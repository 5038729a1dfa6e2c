/*
 * Reads folders from result rows, lists their columns for writing, and compares and hashes them
 * with titles in canonical form.
 */
#include "SnippetFolder.h"

#include "CanonicalText.h"
#include "Row.h"

#include <QHashFunctions>

SnippetFolder SnippetFolder::fromRow(const Row& row) {
    // A missing or NULL id reads as absent; title and sortIndex are required.
    return {row.optionalInt64("id"), row.requiredText("title"), row.requiredInt64("sortIndex")};
}

QList<ColumnValue> SnippetFolder::columnValues() const {
    return {
        {QStringLiteral("id"), databaseValue(id)},
        {QStringLiteral("title"), title},
        {QStringLiteral("sortIndex"), sortIndex},
    };
}

bool operator==(const SnippetFolder& a, const SnippetFolder& b) {
    return a.id == b.id && CanonicalText::equal(a.title, b.title) && a.sortIndex == b.sortIndex;
}

// The canonical title keeps equal folders at equal hashes.
size_t qHash(const SnippetFolder& folder, size_t seed) {
    return qHashMulti(seed, folder.id.has_value(), folder.id.value_or(0),
                      CanonicalText::canonical(folder.title), folder.sortIndex);
}
