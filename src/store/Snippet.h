#pragma once

#include <QString>

#include <optional>

// A stored text that the menu pastes, a row of the table "snippet".
struct Snippet {
    std::optional<qint64> id;
    qint64 folderID = 0;
    QString title;
    QString content;
    qint64 sortIndex = 0;
};
