/*
 * Test fixture helpers over the shared Storage. SetUp deletes every folder, so each test begins
 * with no folders. addFolder seeds folders and their snippets, and storedTitles, storedSnippet and
 * onlyStoredSnippet read the store back for assertions. openEditor builds a fresh view, then a
 * SnippetsEditorUser holding a reference to it. sameText reports where two long texts first
 * diverge.
 */
#include "SnippetsEditorTest.h"

void SnippetsEditorTest::SetUp() {
    for (const SnippetFolder& folder : Storage::shared().snippetFolders())
        Storage::shared().deleteFolder(*folder.id);
    ASSERT_TRUE(Storage::shared().snippetFolders().isEmpty());
}

qint64 SnippetsEditorTest::addFolder(const QString& title, const QStringList& snippetTitles) {
    const std::optional<SnippetFolder> folder = Storage::shared().addFolder(title);
    EXPECT_TRUE(folder && folder->id);
    // EXPECT_TRUE does not stop the test, so a failed add carries on with id -1 and the snippet
    // loop below still runs against it.
    const qint64 id = folder ? folder->id.value_or(-1) : -1;
    for (const QString& snippet : snippetTitles)
        EXPECT_TRUE(Storage::shared().addSnippet(id, snippet, snippet + QStringLiteral(" text")));
    return id;
}

QString SnippetsEditorTest::storedTitles() {
    QStringList folders;
    for (const SnippetFolder& folder : Storage::shared().snippetFolders()) {
        // Each folder becomes its title with a colon, followed by its snippet titles separated by
        // spaces. Folder A with a1 and a2 gives "A: a1 a2", and a folder without snippets gives
        // just "A:".
        QStringList line{folder.title + u':'};
        for (const Snippet& snippet : Storage::shared().snippets(folder.id.value_or(-1)))
            line << snippet.title;
        folders << line.join(u' ');
    }
    return folders.join(QStringLiteral("; "));
}

std::optional<Snippet> SnippetsEditorTest::storedSnippet(const QString& folderTitle,
                                                         const QString& snippetTitle) {
    for (const SnippetFolder& folder : Storage::shared().snippetFolders()) {
        // Titles need not be unique: the first matching folder in store order is searched, and
        // within it the first matching snippet is returned.
        if (folder.title != folderTitle)
            continue;
        for (const Snippet& snippet : Storage::shared().snippets(folder.id.value_or(-1)))
            if (snippet.title == snippetTitle)
                return snippet;
    }
    return std::nullopt;
}

std::optional<Snippet> SnippetsEditorTest::onlyStoredSnippet() {
    QList<Snippet> all;
    for (const SnippetFolder& folder : Storage::shared().snippetFolders())
        all << Storage::shared().snippets(folder.id.value_or(-1));
    // Both zero and several snippets give nullopt, so callers that dereference the result expect
    // exactly one snippet to exist.
    if (all.size() != 1)
        return std::nullopt;
    return all.first();
}

void SnippetsEditorTest::openEditor() {
    view_ = std::make_unique<SnippetsEditorView>();
    view_->resize(720, 460);
    view_->show();
    user_ = std::make_unique<SnippetsEditorUser>(*view_);
}

::testing::AssertionResult sameText(const QString& actual, const QString& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // This finds the length of the common prefix: "abcX" against "abcY" stops at 3. Up to twelve
    // code units from there are then printed from each text, fewer near its end.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure()
           << "lengths " << actual.size() << " and " << expected.size() << ", first difference at "
           << at << ": " << actual.mid(at, 12).toStdString() << " instead of "
           << expected.mid(at, 12).toStdString();
}
