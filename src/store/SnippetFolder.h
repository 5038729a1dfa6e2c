#pragma once

#include "ColumnValue.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <optional>

class Row;

// A folder of snippets, a row of the table "snippetFolder".
struct SnippetFolder {
    std::optional<qint64> id;
    QString title;
    qint64 sortIndex = 0;

    static constexpr const char* tableName = "snippetFolder";

    // Throws RowReadError when the row cannot be read as a SnippetFolder.
    static SnippetFolder fromRow(const Row& row);
    // Every column in field order; an absent id as NULL.
    QList<ColumnValue> columnValues() const;

    // Titles compare under canonical equivalence.
    friend bool operator==(const SnippetFolder& a, const SnippetFolder& b);
};

size_t qHash(const SnippetFolder& folder, size_t seed = 0);
