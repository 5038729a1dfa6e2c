#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One row of the program's history table as a test reads it.
struct ClipRow {
    qint64 id = 0;
    QString kind;
    QString title;
    std::optional<QString> text;
    QByteArray data;
    QByteArray rtf;
    std::optional<QString> ocrText;
    std::optional<QString> appBundleID;

    bool operator==(const ClipRow&) const = default;
};
