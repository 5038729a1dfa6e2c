/*
 * Answers a test's questions about one snapshot of X windows by scanning the stored list. Each
 * query is a predicate handed to firstWhere, so when several windows match, the one earliest in
 * the vector wins and a copy is returned. Ancestry is followed by looking each parent id up in the
 * same list, so a walk stops at the first parent the snapshot lacks.
 */
#include "WindowTree.h"

namespace {

// A popup placed "at the pointer" has a corner on it; a few pixels of slack cover the border.
constexpr int popupSlack = 4;

} // namespace

WindowTree::WindowTree(std::vector<WindowInfo> windows) : windows_(std::move(windows)) {
}

std::optional<WindowInfo>
WindowTree::firstWhere(const std::function<bool(const WindowInfo&)>& matches) const {
    for (const WindowInfo& window : windows_) {
        if (matches(window))
            return window;
    }
    return std::nullopt;
}

// Checks only the ancestors, never the window itself. Each step replaces current with the window
// whose id equals current's parent, and a parent id absent from the snapshot, such as the root's,
// ends the walk with false.
bool WindowTree::hasAncestorOfClass(const WindowInfo& window, const QString& wmClass) const {
    std::optional<WindowInfo> current = window;
    const auto parentOfCurrent = [&](const WindowInfo& w) { return w.id == current->parent; };
    while ((current = firstWhere(parentOfCurrent))) {
        if (current->wmClass.compare(wmClass, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<WindowInfo> WindowTree::embeddedTrayIcon(const QString& programClass) const {
    return firstWhere([&](const WindowInfo& window) {
        return window.viewable && window.wmClass.compare(programClass, Qt::CaseInsensitive) == 0 &&
               hasAncestorOfClass(window, QStringLiteral("trayer"));
    });
}

// The box grows by popupSlack on every side: a popup at QRect(100, 100, 50, 50), whose right edge
// is 149, accepts points with x from 96 to 153.
std::optional<WindowInfo> WindowTree::popupAt(qint64 pid, QPoint point) const {
    return firstWhere([&](const WindowInfo& window) {
        return window.pid == pid && window.topLevel && window.viewable && window.overrideRedirect &&
               window.geometry.adjusted(-popupSlack, -popupSlack, popupSlack, popupSlack)
                   .contains(point);
    });
}

std::optional<WindowInfo> WindowTree::clientWindowOf(qint64 pid) const {
    return firstWhere([&](const WindowInfo& window) {
        return window.pid == pid && window.viewable && !window.overrideRedirect &&
               !window.wmClass.isEmpty();
    });
}

std::optional<WindowInfo> WindowTree::named(const QString& name) const {
    return firstWhere([&](const WindowInfo& window) {
        return window.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}
