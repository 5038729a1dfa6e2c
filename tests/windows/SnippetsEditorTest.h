#pragma once

#include "SnippetsEditorUser.h"
#include "SnippetsEditorView.h"
#include "Storage.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Every test starts on an empty snippet store; the history is left alone.
class SnippetsEditorTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A folder with snippets whose contents are their titles followed by " text"; its id.
    static qint64 addFolder(const QString& title, const QStringList& snippetTitles);
    // What the store holds, e.g. "A: a1 a2; B: b1".
    static QString storedTitles();
    static std::optional<Snippet> storedSnippet(const QString& folderTitle,
                                                const QString& snippetTitle);
    static std::optional<Snippet> onlyStoredSnippet();

    // A new editor window's view, shown, with the user at it.
    void openEditor();

    std::unique_ptr<SnippetsEditorView> view_;
    std::unique_ptr<SnippetsEditorUser> user_;
};

// Whether two texts are equal code unit for code unit, saying where they first differ; for texts
// too long to print whole.
::testing::AssertionResult sameText(const QString& actual, const QString& expected);
