#pragma once

#include <QProxyStyle>

class QIcon;

// Lets a menu show image previews at their own size: Qt draws every item icon at the style's
// small icon size (16 pixels), which would shrink a 60-pixel preview to a smudge. Icons made from
// a picture are shown as large as the picture, up to its size and never enlarged; theme icons
// keep the style's size, and each row is as tall as its own icon needs.
class PreviewMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

private:
    // The size the icon is shown at in a menu row.
    QSize shownSize(const QIcon& icon, const QWidget* widget) const;
};
