#pragma once

#include <QString>

class EditableListPane;
class SnippetsEditorView;

// The user's mouse and keyboard on a snippet editor, and what the user sees of it.
class SnippetsEditorUser {
public:
    explicit SnippetsEditorUser(SnippetsEditorView& view) : view_(view) {}

    void addFolder() const;
    void deleteFolder() const;
    void addSnippet() const;
    void deleteSnippet() const;
    // Clicks the row holding the text.
    void chooseFolder(const QString& title) const;
    void chooseSnippet(const QString& title) const;
    // Ctrl+click on the selected row, which leaves the list without a selection.
    void clearFolderSelection() const;
    void clearSnippetSelection() const;

    // Key by key, each a keystroke of its own.
    void typeInTitle(const QString& keys) const;
    void typeInContent(const QString& keys) const;
    // Everything in the field replaced by the text, through the clipboard.
    void pasteAsTitle(const QString& text) const;
    void pasteAsContent(const QString& text) const;
    // The text added at the end of the field in one piece, as an input method commits it.
    void commitToTitle(const QString& text) const;
    void commitToContent(const QString& text) const;

    // One line: both lists (the selected row marked "*"), what the editor pane shows and which
    // of the four buttons are enabled, e.g. "A* B | a1 a2 | «a1» «text» | +- +-".
    QString sees() const;

private:
    void click(const EditableListPane& pane, const QString& title,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void clearSelection(const EditableListPane& pane) const;

    SnippetsEditorView& view_;
};
