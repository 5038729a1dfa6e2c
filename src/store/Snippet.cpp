/*
 * Converts snippets between result rows and column lists, and gives them equality and hashing that
 * agree on canonically equivalent title and content.
 */
#include "Snippet.h"

#include "CanonicalText.h"
#include "Row.h"

#include <QHashFunctions>

// Only id may be missing or NULL; any other such column throws RowReadError.
Snippet Snippet::fromRow(const Row& row) {
    return {row.optionalInt64("id"), row.requiredInt64("folderID"), row.requiredText("title"),
            row.requiredText("content"), row.requiredInt64("sortIndex")};
}

QList<ColumnValue> Snippet::columnValues() const {
    return {
        {QStringLiteral("id"), databaseValue(id)}, {QStringLiteral("folderID"), folderID},
        {QStringLiteral("title"), title},          {QStringLiteral("content"), content},
        {QStringLiteral("sortIndex"), sortIndex},
    };
}

bool operator==(const Snippet& a, const Snippet& b) {
    return a.id == b.id && a.folderID == b.folderID && CanonicalText::equal(a.title, b.title) &&
           CanonicalText::equal(a.content, b.content) && a.sortIndex == b.sortIndex;
}

// Hashing the canonical forms keeps equal snippets at equal hashes; has_value keeps an absent id
// apart from id 0.
size_t qHash(const Snippet& snippet, size_t seed) {
    return qHashMulti(seed, snippet.id.has_value(), snippet.id.value_or(0), snippet.folderID,
                      CanonicalText::canonical(snippet.title),
                      CanonicalText::canonical(snippet.content), snippet.sortIndex);
}
