#pragma once

#include "ClipKind.h"
#include "ColumnValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Row;

// One history entry, a row of the table "clip". A plain value: no equality, identified by id.
struct ClipItem {
    std::optional<qint64> id; // absent until stored
    ClipKind kind = ClipKind::text;
    QString title;                      // the menu text, made at capture
    std::optional<QString> text;        // plain text; for files the paths joined by line feeds
    std::optional<QByteArray> data;     // image bytes
    std::optional<QByteArray> rtf;      // rich text copied with a text entry
    std::optional<QString> ocrText;     // text recognised in an image
    std::optional<QString> appBundleID; // application identifier frontmost at capture
    QDateTime createdAt;                // time of the last copy of this content

    static constexpr const char* tableName = "clip";

    // Throws RowReadError when the row cannot be read as a ClipItem.
    static ClipItem fromRow(const Row& row);
    // Every column in field order; absent values as NULL.
    QList<ColumnValue> columnValues() const;
};
