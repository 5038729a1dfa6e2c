#pragma once

#include <QObject>

class QAction;
class QMenu;

// Shows the tool tips of menu items wrapped to a readable width. Wrapping a long tip takes about
// half a millisecond: spent on each of forty items at every opening and search keystroke, it
// would make the menu slow for tips nobody looks at. Items carry their tips unwrapped, and the
// lines are laid out only for the tip that is about to be shown.
class MenuToolTips : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Gives the item the tool tip of the text (MenuText::toolTip), shown wrapped in the menus
    // this watches.
    static void set(QAction* item, const QString& text);
    // Makes the menu show tool tips, those set with set() wrapped.
    void watch(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
