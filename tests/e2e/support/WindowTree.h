#pragma once

#include "WindowInfo.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// One snapshot of the X window tree, and the questions the tests ask of it.
class WindowTree {
public:
    explicit WindowTree(std::vector<WindowInfo> windows);

    // A viewable window of the program's WM_CLASS placed inside the tray host's window.
    std::optional<WindowInfo> embeddedTrayIcon(const QString& programClass) const;
    // A viewable top-level override-redirect window of the process (a popup menu) touching the
    // point.
    std::optional<WindowInfo> popupAt(qint64 pid, QPoint point) const;
    // The viewable, managed top-level window of the process.
    std::optional<WindowInfo> clientWindowOf(qint64 pid) const;
    std::optional<WindowInfo> named(const QString& name) const;

private:
    std::optional<WindowInfo>
    firstWhere(const std::function<bool(const WindowInfo&)>& matches) const;
    bool hasAncestorOfClass(const WindowInfo& window, const QString& wmClass) const;

    std::vector<WindowInfo> windows_;
};
