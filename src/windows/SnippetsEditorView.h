#pragma once

#include "Snippet.h"
#include "SnippetFolder.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class EditableListPane;
class EmptyStateView;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QStackedLayout;

// The snippet editor: the folders, the chosen folder's snippets and the editor of the chosen
// snippet side by side. Everything the user changes goes to the store at once, each keystroke of
// a title or a content included; the panes show the editor's own state, which follows the two
// selections.
class SnippetsEditorView : public QWidget {
    Q_OBJECT
public:
    explicit SnippetsEditorView(QWidget* parent = nullptr);

    const QList<SnippetFolder>& folders() const { return folders_; }
    const QList<Snippet>& snippets() const { return snippets_; }
    std::optional<qint64> selectedFolderID() const { return selectedFolderID_; }
    std::optional<qint64> selectedSnippetID() const { return selectedSnippetID_; }
    const QString& editorTitle() const { return editorTitle_; }
    const QString& editorContent() const { return editorContent_; }

    // The parts a test drives and looks at.
    QSplitter* splitter() const { return splitter_; }
    EditableListPane* folderPane() const { return folderPane_; }
    EditableListPane* snippetPane() const { return snippetPane_; }
    QLineEdit* titleField() const { return titleField_; }
    QPlainTextEdit* contentEditor() const { return contentEditor_; }
    EmptyStateView* noFolderView() const { return noFolderView_; }
    EmptyStateView* noSnippetView() const { return noSnippetView_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildEditorPane();

    void addFolder();
    void deleteFolder();
    void addSnippet();
    void deleteSnippet();

    void reloadSnippets();
    void loadEditor();
    void saveEditor();

    // Each setter shows the new state and runs what a change of that state sets off.
    void setFolders(const QList<SnippetFolder>& folders);
    void setSnippets(const QList<Snippet>& snippets);
    void setSelectedFolderID(std::optional<qint64> id);
    void setSelectedSnippetID(std::optional<qint64> id);
    void setEditorTexts(const QString& title, const QString& content);
    void titleTyped(const QString& title);
    void contentTyped();

    void showSelectionState();
    // The position in snippets_ of the first record with the selected snippet's id.
    std::optional<qsizetype> selectedSnippetIndex() const;

    QList<SnippetFolder> folders_;
    QList<Snippet> snippets_;
    std::optional<qint64> selectedFolderID_;
    std::optional<qint64> selectedSnippetID_;
    QString editorTitle_;
    QString editorContent_;

    QSplitter* splitter_;
    EditableListPane* folderPane_;
    EditableListPane* snippetPane_;
    QStackedLayout* editorPages_ = nullptr;
    QWidget* editorPage_ = nullptr;
    QLineEdit* titleField_ = nullptr;
    QPlainTextEdit* contentEditor_ = nullptr;
    EmptyStateView* noFolderView_ = nullptr;
    EmptyStateView* noSnippetView_ = nullptr;
};
