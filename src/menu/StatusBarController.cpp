/*
 * Builds and drives the tray menu. Each opening runs rebuild(), which destroys every item and adds
 * a new search row, the newest history entries, the snippet folders and the commands. Each
 * keystroke in the search field instead runs rebuildKeepingSearchFocus(), which keeps the first
 * two rows and replaces the rest inside one beginChanges()/endChanges() pair. History items carry
 * only their clip id and are read again from the store when chosen; snippet items carry the whole
 * snippet. Closing the menu clears the query, so the next opening starts unfiltered.
 */
#include "StatusBarController.h"

#include "MenuText.h"
#include "MenuToolTips.h"
#include "PasteService.h"
#include "PreferencesWindowController.h"
#include "SearchRow.h"
#include "Settings.h"
#include "SnippetsEditorWindowController.h"
#include "StatusItemIcon.h"
#include "Storage.h"
#include "SyntheticInput.h"
#include "UpdateChecker.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

// How many entries the store is asked for; only the first ten of them get digit shortcuts.
constexpr qint64 historyItemLimit = 40;
// The search row and the separator after it: the items a search rebuild keeps at the top of the
// menu.
constexpr qsizetype searchRowAndSeparator = 2;

// The bare digit that chooses the history item at this position: 1 to 9, then 0.
QKeySequence historyShortcut(qsizetype position) {
    // Position 0 gets 1, position 8 gets 9, position 9 gets 0; from position 10 on the sequence is
    // empty, so the item has no shortcut.
    if (position > 9)
        return {};
    return QKeySequence(position == 9 ? Qt::Key_0 : Qt::Key(Qt::Key_1 + position));
}

// The menu lists its entries without their image bytes; only a preview not kept yet reads them.
std::optional<QByteArray> storedImageBytes(qint64 clipID) {
    // Runs on PreviewCache's decoding threads, one entry per call, read by its id.
    const std::optional<ClipItem> clip = Storage::shared().clip(clipID);
    return clip ? clip->data : std::nullopt;
}

// Used for the section heading and for the notices of an empty history, an empty search or an
// empty folder, none of which can be chosen.
void addDisabledItem(QMenu* target, const QString& title) {
    target->addAction(title)->setEnabled(false);
}

// Removes and destroys every item from the given position on; a submenu goes with its item.
void removeItemsFrom(QMenu& menu, qsizetype position) {
    // A copy of the list, so that each deletion, which takes an action out of the menu, leaves the
    // indices being walked unchanged.
    const QList<QAction*> items = menu.actions();
    for (qsizetype i = position; i < items.size(); ++i) {
        // Deleting only the item would leave the submenu alive as a child of this menu.
        if (QMenu* submenu = items[i]->menu())
            delete submenu;
        else
            delete items[i];
    }
}

} // namespace

// The cache reads image bytes through storedImageBytes, so the entry list the menu shows need not
// carry them.
StatusBarController::StatusBarController() : previews_(storedImageBytes) {
    statusItem_.setIcon(StatusItemIcon::icon());
    statusItem_.setToolTip(QStringLiteral("Korvela"));
    statusItem_.show();

    // menuStyle_ is declared before menu_, so it outlives the menu that draws with it.
    menu_.setStyle(&menuStyle_);
    toolTips_.watch(&menu_);
    // Every opening rebuilds the menu from the store and the settings before it is shown.
    connect(&menu_, &QMenu::aboutToShow, this, &StatusBarController::menuNeedsUpdate);
    connect(&menu_, &QMenu::aboutToHide, this, &StatusBarController::menuDidClose);
    // The menu is not handed to the tray: a StatusNotifierItem host would draw it itself and
    // leave the search row blank. Every click opens it at the pointer instead.
    connect(&statusItem_, &QSystemTrayIcon::activated, this,
            &StatusBarController::popUpMenuAtCursor);
}

// snippetsMenu_ is a QPointer: null once the pop-up's deferred deletion has run, so only a pop-up
// still alive is deleted here.
StatusBarController::~StatusBarController() {
    delete snippetsMenu_;
}

void StatusBarController::menuNeedsUpdate() {
    rebuild();
}

void StatusBarController::menuDidClose() {
    searchQuery_.clear();
}

void StatusBarController::pasteClip(const QAction* item) {
    const QVariant represented = item->data();
    // An item built from an entry without an id carries no qint64, so choosing it pastes nothing.
    if (represented.metaType() != QMetaType::fromType<qint64>())
        return;
    // One row by its id: reading the whole history would load every stored image as well.
    const std::optional<ClipItem> clip = Storage::shared().clip(represented.value<qint64>());
    // The entry may have left the store since the menu was built; then nothing is pasted.
    if (!clip)
        return;
    // The modifier is read when the item fires, not when the menu was built.
    const bool plainText = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    PasteService::paste(*clip, plainText);
}

void StatusBarController::clearHistory() {
    Storage::shared().clearAll();
}

void StatusBarController::requestAX() {
    PasteService::requestAccessibility();
}

void StatusBarController::openPreferences() {
    PreferencesWindowController::shared().show();
}

void StatusBarController::openSnippetsEditor() {
    SnippetsEditorWindowController::shared().show();
}

void StatusBarController::checkUpdates() {
    UpdateChecker::check();
}

void StatusBarController::pasteSnippet(const QAction* item) {
    const QVariant represented = item->data();
    // Only items built by appendSnippetSection carry a Snippet.
    if (represented.metaType() != QMetaType::fromType<Snippet>())
        return;
    PasteService::paste(represented.value<Snippet>());
}

// Each keystroke filters the history anew while the menu stays open.
void StatusBarController::searchTextDidChange(const QString& text) {
    searchQuery_ = text;
    rebuildKeepingSearchFocus();
}

void StatusBarController::popUpSnippetsAtCursor() {
    // A new menu at every call, so it shows the snippets as stored now.
    auto* snippets = new QMenu;
    snippets->setStyle(&menuStyle_);
    // The menu opens with the separator above "Сниппеты"; Qt would leave a leading one out.
    snippets->setSeparatorsCollapsible(false);
    appendSnippetSection(snippets);
    // appendSnippetSection adds nothing when there are no folders; the only item then opens the
    // editor.
    if (snippets->isEmpty()) {
        QAction* hint = snippets->addAction(QStringLiteral("Сниппетов нет — откройте редактор"));
        connect(hint, &QAction::triggered, this, &StatusBarController::openSnippetsEditor);
    }
    // The chosen item's action runs right after the menu hides, before the deferred deletion.
    connect(snippets, &QMenu::aboutToHide, snippets, &QObject::deleteLater);
    // A previous pop-up still alive is destroyed before the new one takes its place.
    delete snippetsMenu_;
    snippetsMenu_ = snippets;
    snippets->popup(QCursor::pos());
}

void StatusBarController::popUpMenuAtCursor() {
    // The point is kept, so a search rebuild places the menu again at the same spot.
    menu_.popUp(QCursor::pos());
}

void StatusBarController::rebuild() {
    // The search row goes too: the new SearchRow takes the current query as its text.
    removeItemsFrom(menu_, 0);

    auto* searchRow = new SearchRow(searchQuery_, &menu_);
    searchField_ = searchRow->field();
    // The field is new on every rebuild, so its connection and keys_ must be set up again each
    // time.
    connect(searchField_, &QLineEdit::textChanged, this, &StatusBarController::searchTextDidChange);
    keys_.setSearchField(searchField_);
    menu_.addAction(searchRow);
    menu_.addSeparator();

    keys_.setEntries(appendClipItems());
    appendSnippetSection(&menu_);
    menu_.addSeparator();
    // Trust is read at each rebuild, so the request item is gone once synthetic input works.
    if (!SyntheticInput::shared().isTrusted()) {
        QAction* request = menu_.addAction(QIcon::fromTheme(QStringLiteral("security-low")),
                                           QStringLiteral("Разрешить автовставку…"));
        connect(request, &QAction::triggered, this, &StatusBarController::requestAX);
    }
    appendServiceItems(&menu_);
}

QList<QAction*> StatusBarController::appendClipItems() {
    const std::optional<QString> search =
        searchQuery_.isEmpty() ? std::nullopt : std::optional(searchQuery_);
    // An empty query means no filter, at most historyItemLimit entries either way.
    const QList<ClipItem> clips =
        Storage::shared().recentEntries(historyItemLimit, search, MenuText::toolTipLength);
    if (clips.isEmpty()) {
        addDisabledItem(&menu_, searchQuery_.isEmpty() ? QStringLiteral("История пуста")
                                                       : QStringLiteral("Ничего не найдено"));
        // No items, so keys_ gets an empty list and a search highlights nothing.
        return {};
    }
    QList<QAction*> items;
    // Decoded before the loop, so icon() finds each preview already cached; with previews off no
    // image bytes are read.
    if (Settings::showImagePreviews())
        previews_.prepare(clips);
    for (qsizetype position = 0; position < clips.size(); ++position) {
        const ClipItem& clip = clips[position];
        QAction* item = menu_.addAction(
            MenuText::label(MenuText::title(clip.title, Settings::menuTitleLength())));
        // With position 0 this gives Key 1, and with position 12 no shortcut at all.
        item->setShortcut(historyShortcut(position));
        if (clip.id)
            item->setData(QVariant::fromValue<qint64>(*clip.id));
        item->setIcon(icon(clip));
        if (clip.text)
            MenuToolTips::set(item, *clip.text);
        // The item is captured, not the clip: the paste reads the entry again by id at that
        // moment.
        connect(item, &QAction::triggered, this, [this, item] { pasteClip(item); });
        items << item;
    }
    return items;
}

void StatusBarController::appendSnippetSection(QMenu* target) {
    const QList<SnippetFolder> folders = Storage::shared().snippetFolders();
    if (folders.isEmpty())
        return;
    target->addSeparator();
    addDisabledItem(target, QStringLiteral("Сниппеты"));
    for (const SnippetFolder& folder : folders) {
        // A folder without an id cannot be asked for its snippets and is left out.
        if (!folder.id)
            continue;
        const QList<Snippet> snippets = Storage::shared().snippets(*folder.id);
        // Parented to target, and freed when removeItemsFrom deletes it at the next rebuild.
        auto* submenu = new QMenu(MenuText::label(folder.title), target);
        submenu->setStyle(&menuStyle_);
        submenu->setIcon(QIcon::fromTheme(QStringLiteral("folder")));
        // Submenus are watched too, so snippet tool tips are also shown wrapped there.
        toolTips_.watch(submenu);
        for (const Snippet& snippet : snippets) {
            QAction* item = submenu->addAction(
                MenuText::label(MenuText::title(snippet.title, Settings::menuTitleLength())));
            // The paste uses this copy, the snippet as it was when the menu was built, even if the
            // store has changed since.
            item->setData(QVariant::fromValue(snippet));
            MenuToolTips::set(item, snippet.content);
            connect(item, &QAction::triggered, this, [this, item] { pasteSnippet(item); });
        }
        if (snippets.isEmpty())
            addDisabledItem(submenu, QStringLiteral("Пусто"));
        target->addMenu(submenu);
    }
}

void StatusBarController::appendServiceItems(QMenu* target) {
    connect(target->addAction(QStringLiteral("Очистить историю")), &QAction::triggered, this,
            &StatusBarController::clearHistory);
    QAction* editor = target->addAction(QStringLiteral("Редактор сниппетов…"));
    editor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(editor, &QAction::triggered, this, &StatusBarController::openSnippetsEditor);
    QAction* preferences = target->addAction(QStringLiteral("Настройки…"));
    preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(preferences, &QAction::triggered, this, &StatusBarController::openPreferences);
    connect(target->addAction(QStringLiteral("Проверить обновления…")), &QAction::triggered, this,
            &StatusBarController::checkUpdates);
    target->addSeparator();
    QAction* quit = target->addAction(QStringLiteral("Выйти из Korvela"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, QCoreApplication::instance(), &QCoreApplication::quit);
}

void StatusBarController::rebuildKeepingSearchFocus() {
    // The search row and its separator stay, so the field keeps its text, cursor and focus.
    menu_.beginChanges();
    // beginChanges keeps the open menu's size, so removing and adding some forty items does not
    // lay it out at each one; endChanges lays it out once and places it again at the anchor.
    removeItemsFrom(menu_, searchRowAndSeparator);
    const QList<QAction*> entries = appendClipItems();
    keys_.setEntries(entries);
    appendSnippetSection(&menu_);
    menu_.addSeparator();
    appendServiceItems(&menu_);
    menu_.endChanges();
    // Return chooses the best match of what was typed, and the highlight shows which it is.
    if (!searchQuery_.isEmpty() && !entries.isEmpty())
        menu_.setActiveAction(entries.first());
}

QIcon StatusBarController::icon(const ClipItem& clip) {
    switch (clip.kind) {
    case ClipKind::text:
        return {};
    case ClipKind::file:
        return QIcon::fromTheme(QStringLiteral("text-x-generic"));
    case ClipKind::image:
        // A preview is used only when previews are on and the cache holds a non-null one; an entry
        // whose bytes could not be read or decoded falls back to the generic image icon.
        if (Settings::showImagePreviews() && clip.id) {
            const QIcon preview = previews_.preview(*clip.id);
            if (!preview.isNull())
                return preview;
        }
        return QIcon::fromTheme(QStringLiteral("image-x-generic"));
    }
    // Reached only for a kind value outside the three cases.
    return {};
}
