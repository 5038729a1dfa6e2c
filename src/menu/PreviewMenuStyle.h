#pragma once

#include <QProxyStyle>

class QIcon;

// Lets a menu show image previews at their own size: Qt draws every item icon at the style's
// small icon size (16 pixels), which would shrink a 60-pixel preview to a smudge. Icons made from
// a picture are shown as large as the picture, up to its size and never enlarged; theme icons
// keep the style's size, and each row is as tall as its own icon needs.
// A menu taller than the screen stays one column that scrolls, as a desktop's menus do; Qt's
// default would break it into columns side by side, each as wide as the widest item. No row is
// wider than the screen either: a title too long for it ends in "…".
class PreviewMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    // The width in pixels no row of the widget's menu is wider than.
    static int widestRow(const QWidget* widget);
    // The size the icon is shown at in a menu row.
    QSize shownSize(const QIcon& icon, const QWidget* widget) const;
};
