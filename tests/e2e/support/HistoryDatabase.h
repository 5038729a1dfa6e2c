#pragma once

#include "ClipRow.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

// The program's database file, read from outside while the program runs. Until the program has
// created the file and its tables, every read is simply empty.
class HistoryDatabase {
public:
    explicit HistoryDatabase(QString path);

    // Newest first, as the menu lists them.
    std::vector<ClipRow> rows() const;
    std::optional<ClipRow> rowWithText(const QString& text) const;
    // How many entries there are and how many of them carry recognised text, read without
    // their contents; nothing when the file cannot be read (yet).
    std::optional<std::pair<qint64, qint64>> counts() const;
    // Adds the entries as a long use of the program would have left them, each newer than the
    // one before and than any entry already there; false on failure.
    bool addEntries(const std::vector<ClipRow>& entries) const;
    // Every stored snippet as "folder/title/content", folders and snippets in their order.
    QStringList snippets() const;
    // Adds a snippet folder holding one snippet, as the snippet editor would; false on failure.
    bool addSnippetFolder(const QString& folderTitle, const QString& snippetTitle,
                          const QString& content) const;

private:
    sqlite3* open(bool writable) const;
    // Absent when the file or its tables are not there (yet) or the read failed.
    std::optional<std::vector<ClipRow>> readOnce() const;
    std::optional<QStringList> readSnippetsOnce() const;
    // Two equal reads in a row, else empty.
    template <class Read> auto consistent(Read read) const;

    QString path_;
};
