#pragma once

#include "WindowInfo.h"

#include <QPoint>
#include <QString>

#include <vector>

struct _XDisplay;

// A read-only connection to the test's X server: the window tree, selections, properties and
// the pointer. X errors about windows that vanish mid-walk are ignored, never fatal.
class DisplayInspector {
public:
    explicit DisplayInspector(const QString& displayName);
    ~DisplayInspector();
    DisplayInspector(const DisplayInspector&) = delete;
    DisplayInspector& operator=(const DisplayInspector&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    // Every window below the root, each parent before its children.
    std::vector<WindowInfo> windows() const;
    // 0 when the selection has no owner.
    unsigned long selectionOwner(const char* selection) const;
    bool rootHasProperty(const char* property) const;
    // The window the window manager has activated (_NET_ACTIVE_WINDOW); 0 when none.
    unsigned long activeWindow() const;
    // The window that has the keyboard focus; 0 when none.
    unsigned long inputFocus() const;
    QPoint pointer() const;

private:
    void collect(unsigned long window, QPoint parentOrigin, std::vector<WindowInfo>& into) const;
    QString nameOf(unsigned long window) const;
    qint64 processOf(unsigned long window) const;
    // The one 32-bit item of a property of that type; 0 when it has none.
    unsigned long singleItem(unsigned long window, const char* property, unsigned long type) const;

    _XDisplay* display_ = nullptr;
};
