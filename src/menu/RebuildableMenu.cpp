#include "RebuildableMenu.h"

QSize RebuildableMenu::sizeHint() const {
    return sizeDuringChanges_ ? *sizeDuringChanges_ : QMenu::sizeHint();
}

void RebuildableMenu::beginChanges() {
    sizeDuringChanges_ = size();
}

void RebuildableMenu::endChanges() {
    sizeDuringChanges_.reset();
    if (isVisible()) {
        resize(sizeHint());
        update();
    }
}
