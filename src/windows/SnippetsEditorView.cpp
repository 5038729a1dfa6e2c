/*
 * Edits snippet folders and snippets in three splitter panes: the folders, the selected folder's
 * snippets, and a stacked page that shows either the title-and-content editor or a prompt. State
 * lives in folders_, snippets_, the two selected ids and the two editor texts. Choosing a folder
 * clears the snippet selection and reloads the snippet list. Choosing a snippet loads the editor.
 * Every text change is written through saveEditor to Storage at once.
 */
#include "SnippetsEditorView.h"

#include "EditableListPane.h"
#include "EmptyStateView.h"
#include "Storage.h"
#include "SymbolIcon.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedLayout>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// Every new folder or snippet starts with one of these titles, so several records may share the
// same title.
const QString newFolderTitle = QStringLiteral("Новая папка");
const QString newSnippetTitle = QStringLiteral("Новый сниппет");

// Rows keep the records' order, so a row's index equals the record's index in folders_ or
// snippets_. saveEditor relies on this when it renames a row by index.
template <class Record> QList<EditableListPane::Row> rowsOf(const QList<Record>& records) {
    QList<EditableListPane::Row> rows;
    rows.reserve(records.size());
    for (const Record& record : records)
        rows.append({record.id, record.title});
    return rows;
}

} // namespace

SnippetsEditorView::SnippetsEditorView(QWidget* parent)
    : QWidget(parent), splitter_(new QSplitter(Qt::Horizontal)),
      folderPane_(new EditableListPane(150, 220)), snippetPane_(new EditableListPane(170, 260)) {
    splitter_->addWidget(folderPane_);
    splitter_->addWidget(snippetPane_);
    // This must run before the connects below, because it creates titleField_ and contentEditor_,
    // which they use.
    splitter_->addWidget(buildEditorPane());
    // A collapsed pane would be narrower than it may be, and its buttons out of reach.
    splitter_->setChildrenCollapsible(false);
    // Only the editor pane takes extra width when the window grows; the two list panes keep
    // theirs.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 0);
    splitter_->setStretchFactor(2, 1);
    // The starting widths 170, 210 and 340 add up to 720, the width the window controller gives
    // this view.
    splitter_->setSizes({170, 210, 340});

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    connect(folderPane_, &EditableListPane::selectionChanged, this,
            &SnippetsEditorView::setSelectedFolderID);
    connect(snippetPane_, &EditableListPane::selectionChanged, this,
            &SnippetsEditorView::setSelectedSnippetID);
    connect(folderPane_->addButton(), &QToolButton::clicked, this, &SnippetsEditorView::addFolder);
    connect(folderPane_->removeButton(), &QToolButton::clicked, this,
            &SnippetsEditorView::deleteFolder);
    connect(snippetPane_->addButton(), &QToolButton::clicked, this,
            &SnippetsEditorView::addSnippet);
    connect(snippetPane_->removeButton(), &QToolButton::clicked, this,
            &SnippetsEditorView::deleteSnippet);
    connect(titleField_, &QLineEdit::textChanged, this, &SnippetsEditorView::titleTyped);
    connect(contentEditor_, &QPlainTextEdit::textChanged, this, &SnippetsEditorView::contentTyped);

    // With nothing selected yet, this disables the folder remove button and both snippet buttons,
    // and it shows the no-folder prompt.
    showSelectionState();
}

QWidget* SnippetsEditorView::buildEditorPane() {
    titleField_ = new QLineEdit;
    titleField_->setPlaceholderText(QStringLiteral("Название"));
    titleField_->setAccessibleName(QStringLiteral("Название"));
    // A stored title is never cut, however long it is.
    titleField_->setMaxLength(std::numeric_limits<int>::max());

    contentEditor_ = new QPlainTextEdit;
    QFont monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system fixed-width font is given the widget's own point size, so the content text
    // matches the size of the rest of the window.
    monospace.setPointSizeF(font().pointSizeF());
    contentEditor_->setFont(monospace);

    editorPage_ = new QWidget;
    auto* editor = new QVBoxLayout(editorPage_);
    editor->setContentsMargins(10, 10, 10, 10);
    editor->setSpacing(8);
    editor->addWidget(titleField_);
    editor->addWidget(contentEditor_);

    noFolderView_ = new EmptyStateView(SymbolIcon::icon(SymbolIcon::Symbol::newFolder),
                                       QStringLiteral("Создайте папку слева"));
    noSnippetView_ = new EmptyStateView(SymbolIcon::icon(SymbolIcon::Symbol::scissors),
                                        QStringLiteral("Выберите или создайте сниппет"));

    auto* pane = new QWidget;
    pane->setMinimumWidth(280);
    // The stack holds three pages: the editor, the no-folder prompt and the no-snippet prompt.
    // showSelectionState picks a page by widget, not by index.
    editorPages_ = new QStackedLayout(pane);
    editorPages_->addWidget(editorPage_);
    editorPages_->addWidget(noFolderView_);
    editorPages_->addWidget(noSnippetView_);
    return pane;
}

void SnippetsEditorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show requested by the program reloads the folders; a spontaneous show from the window
    // system does not. setFolders passes the current folder id to the pane, so the selection
    // survives the reload.
    if (!event->spontaneous())
        setFolders(Storage::shared().snippetFolders());
}

void SnippetsEditorView::addFolder() {
    // An empty result means the store added nothing, and the view is left as it was. Otherwise the
    // folder list is reloaded first, so the new folder's row exists before it is selected.
    const std::optional<SnippetFolder> folder = Storage::shared().addFolder(newFolderTitle);
    if (!folder)
        return;
    setFolders(Storage::shared().snippetFolders());
    setSelectedFolderID(folder->id);
}

void SnippetsEditorView::deleteFolder() {
    if (!selectedFolderID_)
        return;
    Storage::shared().deleteFolder(*selectedFolderID_);
    // Clearing the selection first means the reload below hands the pane no id, so the deleted
    // folder is never asked for.
    setSelectedFolderID(std::nullopt);
    setFolders(Storage::shared().snippetFolders());
}

void SnippetsEditorView::addSnippet() {
    if (!selectedFolderID_)
        return;
    const std::optional<Snippet> snippet =
        Storage::shared().addSnippet(*selectedFolderID_, newSnippetTitle, QString());
    if (!snippet)
        return;
    reloadSnippets();
    setSelectedSnippetID(snippet->id);
}

void SnippetsEditorView::deleteSnippet() {
    if (!selectedSnippetID_)
        return;
    Storage::shared().deleteSnippet(*selectedSnippetID_);
    // Clearing the selection runs loadEditor, which empties the editor texts. With no snippet
    // selected, setEditorTexts saves nothing, so the deleted record is not written back.
    setSelectedSnippetID(std::nullopt);
    reloadSnippets();
}

void SnippetsEditorView::reloadSnippets() {
    // With no folder selected, the list is empty and the snippet pane is cleared.
    setSnippets(selectedFolderID_ ? Storage::shared().snippets(*selectedFolderID_)
                                  : QList<Snippet>());
}

void SnippetsEditorView::loadEditor() {
    if (const std::optional<qsizetype> index = selectedSnippetIndex()) {
        const Snippet& snippet = snippets_[*index];
        setEditorTexts(snippet.title, snippet.content);
        return;
    }
    // This also runs when the selected id is not in snippets_, which clears the editor as if
    // nothing were selected.
    setEditorTexts(QString(), QString());
}

void SnippetsEditorView::saveEditor() {
    const std::optional<qsizetype> index = selectedSnippetIndex();
    if (!index)
        return;
    // Copying the stored record keeps every field other than title and content as it was.
    Snippet edited = snippets_[*index];
    edited.title = editorTitle_;
    edited.content = editorContent_;
    Storage::shared().update(edited);
    // The row shows what was typed even when the write failed; the store keeps its old values
    // until the list is read again.
    snippets_[*index] = edited;
    snippetPane_->setRowText(*index, edited.title);
}

void SnippetsEditorView::setFolders(const QList<SnippetFolder>& folders) {
    folders_ = folders;
    // folders_ is assigned first because the rows are built from it. The current selection is
    // passed along so the pane can keep that row selected.
    folderPane_->setRows(rowsOf(folders_), selectedFolderID_);
}

void SnippetsEditorView::setSnippets(const QList<Snippet>& snippets) {
    snippets_ = snippets;
    snippetPane_->setRows(rowsOf(snippets_), selectedSnippetID_);
}

void SnippetsEditorView::setSelectedFolderID(std::optional<qint64> id) {
    // If the pane's select() reports the change back through selectionChanged, that second call
    // stops here.
    if (id == selectedFolderID_)
        return;
    selectedFolderID_ = id;
    folderPane_->select(id);
    // A snippet is never selected outside its folder.
    setSelectedSnippetID(std::nullopt);
    reloadSnippets();
    showSelectionState();
}

void SnippetsEditorView::setSelectedSnippetID(std::optional<qint64> id) {
    if (id == selectedSnippetID_)
        return;
    selectedSnippetID_ = id;
    snippetPane_->select(id);
    // The page is switched before the editor is loaded. loadEditor goes through setEditorTexts,
    // which saves whenever a snippet is selected.
    showSelectionState();
    loadEditor();
}

void SnippetsEditorView::setEditorTexts(const QString& title, const QString& content) {
    // Only a changed text is pushed into its widget, under QSignalBlocker so that titleTyped and
    // contentTyped do not run. For example, two snippets with the same title switch only the
    // content widget.
    const bool titleChanged = title != editorTitle_;
    const bool contentChanged = content != editorContent_;
    editorTitle_ = title;
    editorContent_ = content;
    if (titleChanged) {
        const QSignalBlocker quiet(titleField_);
        titleField_->setText(title);
    }
    if (contentChanged) {
        const QSignalBlocker quiet(contentEditor_);
        contentEditor_->setPlainText(content);
    }
    // Texts that change while the editor is shown are saved, whatever changed them: loading a
    // snippet writes its own values back.
    if ((titleChanged || contentChanged) && selectedSnippetID_)
        saveEditor();
}

void SnippetsEditorView::titleTyped(const QString& title) {
    // Typing that leaves the title equal to the stored one writes nothing, and neither does typing
    // while no snippet is selected.
    if (title == editorTitle_)
        return;
    editorTitle_ = title;
    if (selectedSnippetID_)
        saveEditor();
}

void SnippetsEditorView::contentTyped() {
    // The raw text keeps no-break spaces and line separators as typed; only the editor's own
    // paragraph breaks are line feeds again.
    QString content = contentEditor_->document()->toRawText();
    // QTextDocument separates blocks with U+2029, which becomes a line feed here so stored content
    // uses plain newlines.
    content.replace(QChar::ParagraphSeparator, u'\n');
    if (content == editorContent_)
        return;
    editorContent_ = content;
    if (selectedSnippetID_)
        saveEditor();
}

void SnippetsEditorView::showSelectionState() {
    // A snippet can be added only inside a folder and removed only while one is selected. The page
    // shown follows the same two ids.
    folderPane_->removeButton()->setEnabled(selectedFolderID_.has_value());
    snippetPane_->addButton()->setEnabled(selectedFolderID_.has_value());
    snippetPane_->removeButton()->setEnabled(selectedSnippetID_.has_value());
    if (selectedSnippetID_)
        editorPages_->setCurrentWidget(editorPage_);
    else
        editorPages_->setCurrentWidget(selectedFolderID_ ? noSnippetView_ : noFolderView_);
}

std::optional<qsizetype> SnippetsEditorView::selectedSnippetIndex() const {
    if (!selectedSnippetID_)
        return std::nullopt;
    // The loop is a linear scan. Comparing an id to the optional is true only when a value is held
    // and equal to that id.
    for (qsizetype index = 0; index < snippets_.size(); ++index)
        if (snippets_[index].id == selectedSnippetID_)
            return index;
    return std::nullopt;
}
