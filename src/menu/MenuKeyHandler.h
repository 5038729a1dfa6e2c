#pragma once

#include <QLineEdit>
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
    // A key the field leaves unused comes back up to the menu; it must not be sent again.
    bool typing_ = false;
};
