#pragma once

#include <QString>

#include <optional>

// A folder of snippets, a row of the table "snippetFolder".
struct SnippetFolder {
    std::optional<qint64> id;
    QString title;
    qint64 sortIndex = 0;
};
