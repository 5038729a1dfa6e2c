#include "MenuKeyHandler.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidgetAction>

#include <algorithm>

MenuKeyHandler::MenuKeyHandler(QMenu* menu) : menu_(menu) {
    menu->installEventFilter(this);
}

void MenuKeyHandler::setSearchField(QLineEdit* field) {
    searchField_ = field;
    // The field turns Tab into a move of the focus before any key handling sees it.
    field->installEventFilter(this);
}

void MenuKeyHandler::setEntries(const QList<QAction*>& entries) {
    entries_.clear();
    for (QAction* entry : entries)
        entries_ << entry;
}

bool MenuKeyHandler::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || typing_)
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (watched == searchField_)
        return moveAmongEntries(key);
    if (watched != menu_)
        return false;
    // Alt is held down to choose an entry as plain text; Qt's menu would close on it.
    if (key.key() == Qt::Key_Alt)
        return true;
    return moveAmongEntries(key) || highlightFromNothing(key) || chooseItem(key) ||
           typeIntoSearchField(key);
}

bool MenuKeyHandler::moveAmongEntries(const QKeyEvent& key) {
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    const bool forward = key.key() == Qt::Key_Tab && !shift;
    const bool backward = key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && shift);
    if (!forward && !backward)
        return false;
    QList<QAction*> entries;
    for (QAction* entry : entries_)
        if (entry && entry->isEnabled())
            entries << entry;
    if (entries.isEmpty())
        return true;
    const qsizetype at = entries.indexOf(menu_->activeAction());
    const qsizetype next = at == -1 ? (forward ? 0 : entries.size() - 1)
                                    : (at + (forward ? 1 : entries.size() - 1)) % entries.size();
    menu_->setActiveAction(entries[next]);
    return true;
}

bool MenuKeyHandler::highlightFromNothing(const QKeyEvent& key) {
    const bool down = key.key() == Qt::Key_Down;
    if ((!down && key.key() != Qt::Key_Up) || menu_->activeAction())
        return false;
    QList<QAction*> items = menu_->actions();
    if (!down)
        std::reverse(items.begin(), items.end());
    for (QAction* action : items) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible() &&
            !qobject_cast<QWidgetAction*>(action)) {
            // Unlike Qt's own first step, this scrolls the item into view.
            menu_->setActiveAction(action);
            return true;
        }
    }
    return false;
}

bool MenuKeyHandler::chooseItem(const QKeyEvent& key) {
    // The digits of the number pad choose items like those of the main block.
    const QKeySequence pressed(QKeyCombination(
        key.modifiers() & ~(Qt::KeypadModifier | Qt::AltModifier), Qt::Key(key.key())));
    for (QAction* action : menu_->actions()) {
        if (action->isEnabled() && action->isVisible() && !action->shortcut().isEmpty() &&
            action->shortcut() == pressed) {
            // Like a click: the menu closes before the item's action runs.
            menu_->hide();
            action->trigger();
            return true;
        }
    }
    return false;
}

bool MenuKeyHandler::typeIntoSearchField(QKeyEvent& key) {
    const Qt::KeyboardModifiers commandKeys =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString text = key.text();
    const bool typed = !text.isEmpty() && text.front().isPrint();
    if (!searchField_ || searchField_->hasFocus() || (key.modifiers() & commandKeys) ||
        (!typed && key.key() != Qt::Key_Backspace))
        return false;
    typing_ = true;
    QCoreApplication::sendEvent(searchField_, &key);
    typing_ = false;
    return true;
}
