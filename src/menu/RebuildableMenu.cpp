#include "RebuildableMenu.h"

#include <QSignalBlocker>

QSize RebuildableMenu::sizeHint() const {
    return sizeDuringChanges_ ? *sizeDuringChanges_ : QMenu::sizeHint();
}

void RebuildableMenu::popUp(QPoint at) {
    anchor_ = at;
    popup(at);
}

void RebuildableMenu::beginChanges() {
    sizeDuringChanges_ = size();
}

void RebuildableMenu::endChanges() {
    sizeDuringChanges_.reset();
    if (!isVisible())
        return;
    // Only popping up fits a menu to the screen and sets up its scrolling. On an open menu it
    // moves and resizes the window and nothing else; its aboutToShow would announce an opening
    // that is not one.
    const QSignalBlocker noNewOpening(this);
    popup(anchor_);
    update();
}
