#include "PreviewMenuStyle.h"

#include <QMenu>
#include <QStyleOptionMenuItem>

#include <algorithm>

int PreviewMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (metric != PM_SmallIconSize)
        return QProxyStyle::pixelMetric(metric, option, widget);
    // Asked about one row: its icon's own extent.
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        const QSize shown = shownSize(item->icon, widget);
        return std::max(shown.width(), shown.height());
    }
    // Asked about the whole menu: the icon column fits the widest icon.
    int extent = QProxyStyle::pixelMetric(metric, option, widget);
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        for (const QAction* action : menu->actions())
            extent = std::max(extent, shownSize(action->icon(), widget).width());
    return extent;
}

QSize PreviewMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                         const QSize& size, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item || item->icon.isNull())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // The menu made every row with an icon as tall as the icon column is wide; a row only needs
    // its text and its own icon.
    const int height = std::max(item->fontMetrics.height(), shownSize(item->icon, widget).height());
    return QProxyStyle::sizeFromContents(type, option, {size.width(), height}, widget);
}

QSize PreviewMenuStyle::shownSize(const QIcon& icon, const QWidget* widget) const {
    if (icon.isNull())
        return {};
    const int styleExtent = QProxyStyle::pixelMetric(PM_SmallIconSize, nullptr, widget);
    const QList<QSize> pictures = icon.availableSizes();
    if (!icon.name().isEmpty() || pictures.isEmpty())
        return {styleExtent, styleExtent};
    return pictures.first();
}
