#include "PreviewMenuStyle.h"

#include <QMenu>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <limits>

namespace {
// The margins of a menu row around its text and the gaps between its columns, in characters.
constexpr int rowMargins = 6;
} // namespace

int PreviewMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_Scrollable)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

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
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    QSize contents = size;
    // The menu made every row with an icon as tall as the icon column is wide; a row only needs
    // its text and its own icon.
    if (!item->icon.isNull())
        contents.setHeight(
            std::max(item->fontMetrics.height(), shownSize(item->icon, widget).height()));
    QSize row = QProxyStyle::sizeFromContents(type, option, contents, widget);
    row.setWidth(std::min(row.width(), widestRow(widget)));
    return row;
}

void PreviewMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->rect.width() < widestRow(widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // In a menu cut to the screen's width, a title too long for its row ends in "…" before the
    // shortcut, which follows a tab; the style would draw it on over the shortcut and past the
    // edge.
    QStyleOptionMenuItem shown(*item);
    const qsizetype tab = item->text.indexOf(u'\t');
    const int room = item->rect.width() - item->maxIconWidth - item->reservedShortcutWidth -
                     rowMargins * item->fontMetrics.averageCharWidth();
    shown.text = item->fontMetrics.elidedText(item->text.left(tab), Qt::ElideRight, room,
                                              Qt::TextShowMnemonic) +
                 (tab < 0 ? QString() : item->text.mid(tab));
    QProxyStyle::drawControl(element, &shown, painter, widget);
}

int PreviewMenuStyle::widestRow(const QWidget* widget) {
    // The rest of the screen's width holds the menu's frame and its column of shortcuts.
    if (!widget || !widget->screen())
        return std::numeric_limits<int>::max();
    return widget->screen()->availableGeometry().width() * 9 / 10;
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
