#pragma once

#include "ColumnValue.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <optional>

class Row;

// A stored text that the menu pastes, a row of the table "snippet".
struct Snippet {
    std::optional<qint64> id;
    qint64 folderID = 0;
    QString title;
    QString content;
    qint64 sortIndex = 0;

    static constexpr const char* tableName = "snippet";

    // Throws RowReadError when the row cannot be read as a Snippet.
    static Snippet fromRow(const Row& row);
    // Every column in field order; an absent id as NULL.
    QList<ColumnValue> columnValues() const;

    // Title and content compare under canonical equivalence.
    friend bool operator==(const Snippet& a, const Snippet& b);
};

size_t qHash(const Snippet& snippet, size_t seed = 0);
