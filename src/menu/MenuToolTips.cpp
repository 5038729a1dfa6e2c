#include "MenuToolTips.h"

#include "MenuText.h"

#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace {
// Marks the items whose tips are shown wrapped; the others keep what Qt shows for them.
const char* const wrapsToolTip = "wrapsToolTip";
} // namespace

void MenuToolTips::set(QAction* item, const QString& text) {
    const QString toolTip = MenuText::toolTip(text);
    item->setToolTip(toolTip);
    // Qt shows nothing for an empty tip, while reading it back would give the item's title.
    item->setProperty(wrapsToolTip, !toolTip.isEmpty());
}

void MenuToolTips::watch(QMenu* menu) {
    menu->setToolTipsVisible(true);
    menu->installEventFilter(this);
}

bool MenuToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || !menu->toolTipsVisible())
        return false;
    const auto* help = static_cast<const QHelpEvent*>(event);
    QAction* item = menu->actionAt(help->pos());
    if (!item || !item->property(wrapsToolTip).toBool())
        return false;
    // Like Qt's own tip of a menu item, it goes away once the pointer leaves the item.
    QToolTip::showText(help->globalPos(), MenuText::shownToolTip(item->toolTip()), menu,
                       menu->actionGeometry(item));
    return true;
}
