#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMenu;

// Keys pressed in an open menu. A key that matches an item's shortcut chooses that item (the bare
// digits of the history, Ctrl+B, Ctrl+comma, Ctrl+Q): Qt itself does not match the shortcuts of
// a popup's items. Any other printable key, typed while the search field does not have the focus,
// moves the focus to the field and is typed there, so the user can just start typing to search.
class MenuKeyHandler : public QObject {
    Q_OBJECT
public:
    explicit MenuKeyHandler(QMenu* menu);

    void setSearchField(QLineEdit* field) { searchField_ = field; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool chooseItem(const QKeyEvent& key);
    bool typeIntoSearchField(QKeyEvent& key);

    QMenu* menu_;
    QPointer<QLineEdit> searchField_;
};
