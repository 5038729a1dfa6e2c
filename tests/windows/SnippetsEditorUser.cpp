/*
 * Drives a SnippetsEditorView the way a user would, through mouse clicks, key events, clipboard
 * pastes and input-method commits, and renders what is visible as one comparable line. Every
 * action goes through the view's own buttons, lists and fields, so the view's event handling
 * decides what changes. The helpers in the anonymous namespace do the low-level work: press clicks
 * a pane button, rows and buttons print a list pane, and typeKeys and commit deliver text.
 */
#include "SnippetsEditorUser.h"

#include "EditableListPane.h"
#include "EmptyStateView.h"
#include "SnippetsEditorView.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void press(QToolButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

QString rows(const EditableListPane& pane) {
    QStringList texts;
    const QListWidget* list = pane.list();
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        // A selected row gets a trailing "*", so a selected "A" and an unselected row titled "A*"
        // print the same.
        texts << item->text() + (item->isSelected() ? QStringLiteral("*") : QString());
    }
    return texts.join(u' ');
}

QString buttons(const EditableListPane& pane) {
    // Each button prints "+" or "-" when enabled and "." when disabled. A pane whose add button
    // alone is enabled prints "+.".
    return QString(pane.addButton()->isEnabled() ? u'+' : u'.') +
           QString(pane.removeButton()->isEnabled() ? u'-' : u'.');
}

void moveCursorToEnd(QPlainTextEdit* editor) {
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
}

// One key press per character; QTest's own key clicks know ASCII only.
void typeKeys(QWidget* field, const QString& keys) {
    for (const QChar key : keys) {
        // A newline is sent as the Return key, so the widget makes its own line break instead of
        // receiving the raw character as text.
        if (key == u'\n')
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
}

void commit(QWidget* field, const QString& text) {
    // A commit-only input method event inserts the whole text at the cursor in one event, unlike
    // typeKeys, which sends one event per character.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

} // namespace

void SnippetsEditorUser::addFolder() const {
    press(view_.folderPane()->addButton());
}

void SnippetsEditorUser::deleteFolder() const {
    press(view_.folderPane()->removeButton());
}

void SnippetsEditorUser::addSnippet() const {
    press(view_.snippetPane()->addButton());
}

void SnippetsEditorUser::deleteSnippet() const {
    press(view_.snippetPane()->removeButton());
}

void SnippetsEditorUser::chooseFolder(const QString& title) const {
    click(*view_.folderPane(), title);
}

void SnippetsEditorUser::chooseSnippet(const QString& title) const {
    click(*view_.snippetPane(), title);
}

void SnippetsEditorUser::clearFolderSelection() const {
    clearSelection(*view_.folderPane());
}

void SnippetsEditorUser::clearSnippetSelection() const {
    clearSelection(*view_.snippetPane());
}

void SnippetsEditorUser::typeInTitle(const QString& keys) const {
    QLineEdit* field = view_.titleField();
    // The field is focused and its cursor moved to the end first, so the typed keys append instead
    // of landing wherever the cursor was left.
    field->setFocus();
    field->end(false);
    typeKeys(field, keys);
}

void SnippetsEditorUser::typeInContent(const QString& keys) const {
    QPlainTextEdit* editor = view_.contentEditor();
    editor->setFocus();
    moveCursorToEnd(editor);
    typeKeys(editor, keys);
}

void SnippetsEditorUser::pasteAsTitle(const QString& text) const {
    // This overwrites the application clipboard. Selecting everything and pasting replaces the
    // field's whole text in one paste, however long the text is.
    QApplication::clipboard()->setText(text);
    view_.titleField()->selectAll();
    view_.titleField()->paste();
}

void SnippetsEditorUser::pasteAsContent(const QString& text) const {
    QApplication::clipboard()->setText(text);
    view_.contentEditor()->selectAll();
    view_.contentEditor()->paste();
}

void SnippetsEditorUser::commitToTitle(const QString& text) const {
    // The cursor is moved to the end so the committed text is appended; the round-trip test relies
    // on this when it expects the title followed by "!".
    view_.titleField()->end(false);
    commit(view_.titleField(), text);
}

void SnippetsEditorUser::commitToContent(const QString& text) const {
    moveCursorToEnd(view_.contentEditor());
    commit(view_.contentEditor(), text);
}

QString SnippetsEditorUser::sees() const {
    QString editor;
    // The checks run in this order, and the first visible part decides the middle section of the
    // line. If none is visible, that section stays empty.
    if (view_.titleField()->isVisible()) {
        // The guillemets keep empty texts visible: a snippet with no content prints «» for it.
        editor = QStringLiteral("«%1» «%2»")
                     .arg(view_.titleField()->text(), view_.contentEditor()->toPlainText());
    } else if (view_.noFolderView()->isVisible()) {
        editor = view_.noFolderView()->title();
    } else if (view_.noSnippetView()->isVisible()) {
        editor = view_.noSnippetView()->title();
    }
    return QStringLiteral("%1 | %2 | %3 | %4 %5")
        .arg(rows(*view_.folderPane()), rows(*view_.snippetPane()), editor,
             buttons(*view_.folderPane()), buttons(*view_.snippetPane()));
}

void SnippetsEditorUser::click(const EditableListPane& pane, const QString& title,
                               Qt::KeyboardModifiers modifiers) const {
    QListWidget* list = pane.list();
    // The match is exact. With duplicate titles, the first item findItems returns is the one
    // clicked.
    const QList<QListWidgetItem*> found = list->findItems(title, Qt::MatchExactly);
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // with the failure recorded.
    ASSERT_FALSE(found.isEmpty()) << "no row " << title.toStdString();
    // Near the row's leading edge: a row of a very long title reaches far past the list's width.
    const QRect row = list->visualItemRect(found.first());
    // The click lands 4 pixels in from the row's left edge and at its vertical centre.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      QPoint(row.left() + 4, row.center().y()));
}

void SnippetsEditorUser::clearSelection(const EditableListPane& pane) const {
    const QList<QListWidgetItem*> selected = pane.list()->selectedItems();
    // Exactly one selected row is required, because its text is what gets Ctrl+clicked.
    ASSERT_EQ(selected.size(), 1);
    click(pane, selected.first()->text(), Qt::ControlModifier);
}
