#pragma once

#include <QAction>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMenu;

// Keys pressed in an open menu. Alt alone keeps the menu open. A key that matches an item's
// shortcut chooses that item (the bare digits of the history, Ctrl+B, Ctrl+comma, Ctrl+Q), also
// with Alt held, which asks for plain text: Qt itself does not match the shortcuts of a popup's
// items. While the search field does not have the focus, any other printable key, and Backspace, is
// typed into the field without giving it the focus, so the user can type a few letters and still
// choose a result by its digit.
// With nothing highlighted, Down highlights the first item below the search row (Qt would
// highlight the row itself, which shows nothing) and Up the last item, scrolled into view (Qt
// would leave it out of sight in a menu that scrolls); from there Up, Down, Return and Escape
// work as Qt has them. Tab and Shift+Tab move among the history entries only, round from the
// last to the first: they are the keys of a search form, and must not carry a Return meant for
// a result to "Очистить историю".
class MenuKeyHandler : public QObject {
    Q_OBJECT
public:
    explicit MenuKeyHandler(QMenu* menu);

    void setSearchField(QLineEdit* field);
    // The menu's history items, in order.
    void setEntries(const QList<QAction*>& entries);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool moveAmongEntries(const QKeyEvent& key);
    bool highlightFromNothing(const QKeyEvent& key);
    bool chooseItem(const QKeyEvent& key);
    bool typeIntoSearchField(QKeyEvent& key);

    QMenu* menu_;
    QPointer<QLineEdit> searchField_;
    QList<QPointer<QAction>> entries_;
    // A key the field leaves unused comes back up to the menu; it must not be sent again.
    bool typing_ = false;
};
