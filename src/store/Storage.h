#pragma once

#include "ClipItem.h"
#include "DatabaseQueue.h"
#include "RecognisedTextIndex.h"
#include "Snippet.h"
#include "SnippetFolder.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The one store of the program: history entries and snippets in one SQLite database. Every
// operation is one short transaction, safe from any thread, and never fails towards its caller:
// a failed read gives an empty list or nothing, a failed write changes nothing.
class Storage {
public:
    // Created on first use; a store that cannot be set up ends the program.
    static Storage& shared();

    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // History.
    // Moves a stored identical text to the top (result: nothing) or inserts the item and trims
    // the history to Settings::historyLimit (result: the new id).
    std::optional<qint64> insert(ClipItem item);
    // The same, when stillWanted, asked while no other call of the store can run, says yes; a no
    // writes nothing (result: nothing).
    std::optional<qint64> insert(ClipItem item, const std::function<bool()>& stillWanted);
    // Newest first; search matches title, text or recognised text.
    QList<ClipItem> recent(std::optional<qint64> limit = std::nullopt,
                           const std::optional<QString>& search = std::nullopt);
    // The same entries as recent, with only what a list of them shows: id, kind, title, time
    // and the start of the text, at least its first `textCharacters` user-perceived characters.
    // Image bytes, recognised text, rich text and application stay unread: a list of
    // screenshots or copied log files would otherwise read megabytes that only a preview or a
    // paste needs.
    QList<ClipItem> recentEntries(std::optional<qint64> limit, const std::optional<QString>& search,
                                  qsizetype textCharacters);
    std::optional<ClipItem> clip(qint64 id);
    void setOCRText(const QString& text, qint64 clipID);
    void clearAll();

    // Snippets.
    QList<SnippetFolder> snippetFolders();
    QList<Snippet> snippets(qint64 inFolder);
    std::optional<SnippetFolder> addFolder(const QString& title);
    std::optional<Snippet> addSnippet(qint64 folderID, const QString& title,
                                      const QString& content);
    void update(const Snippet& snippet);
    void deleteFolder(qint64 id);
    void deleteSnippet(qint64 id);

private:
    friend class StorageTestAccess;

    // Creates the data folder (mode 0700) and opens and migrates "korvela.sqlite" (created with
    // mode 0600) in it; throws StorageSetupError, also when the file cannot be written.
    explicit Storage(const QString& folderPath);

    // Fails unless the file and its folder take a write.
    void requireWritable();
    void migrate();
    // One read or write on dbQueue whose failure becomes the empty result.
    template <class Function> auto safeRead(Function&& function) noexcept;
    template <class Function> auto safeWrite(Function&& function) noexcept;

    DatabaseQueue dbQueue;
    // Used only inside reads and writes on dbQueue, which serialise it too.
    RecognisedTextIndex recognisedTexts;
};
