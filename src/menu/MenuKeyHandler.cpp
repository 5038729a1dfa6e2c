#include "MenuKeyHandler.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

MenuKeyHandler::MenuKeyHandler(QMenu* menu) : menu_(menu) {
    menu->installEventFilter(this);
}

bool MenuKeyHandler::eventFilter(QObject* watched, QEvent* event) {
    if (watched != menu_ || event->type() != QEvent::KeyPress || typing_)
        return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    // Alt is held down to choose an entry as plain text; Qt's menu would close on it.
    if (key.key() == Qt::Key_Alt)
        return true;
    return chooseItem(key) || typeIntoSearchField(key);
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
