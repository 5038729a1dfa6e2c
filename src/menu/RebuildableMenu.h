#pragma once

#include <QMenu>

#include <optional>

// A menu whose items can be replaced while it is open. Qt lays an open menu out again at every
// item added or removed, so replacing forty items one by one costs eighty layouts of the whole
// menu (over 100 ms); between beginChanges() and endChanges() the menu keeps its size and is laid
// out once at the end.
class RebuildableMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

    QSize sizeHint() const override;

    void beginChanges();
    void endChanges();

private:
    std::optional<QSize> sizeDuringChanges_;
};
