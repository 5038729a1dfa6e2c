#pragma once

#include <QMenu>
#include <QPoint>

#include <optional>

// A menu whose items can be replaced while it is open. Qt lays an open menu out again at every
// item added or removed, so replacing forty items one by one costs eighty layouts of the whole
// menu (over 100 ms); between beginChanges() and endChanges() the menu keeps its size and is laid
// out once at the end. It is then placed again as if it had just been popped up at the same point:
// whole on that point's screen, and scrolling where it is taller than the screen.
class RebuildableMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

    QSize sizeHint() const override;

    // Pops the menu up at the point, which later changes keep it at.
    void popUp(QPoint at);
    void beginChanges();
    void endChanges();

private:
    std::optional<QSize> sizeDuringChanges_;
    QPoint anchor_;
};
