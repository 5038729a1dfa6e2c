#include "StatusItemIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

QIcon StatusItemIcon::icon() {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("edit-paste"));
    return themed.isNull() ? glyph() : themed;
}

QIcon StatusItemIcon::glyph() {
    constexpr int size = 64;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QGuiApplication::palette().color(QPalette::WindowText), 5));
    painter.setBrush(Qt::NoBrush);
    // Two overlapping squares, the second down and to the right of the first.
    painter.drawRect(QRectF(6, 6, 34, 34));
    painter.drawRect(QRectF(24, 24, 34, 34));
    painter.end();
    return QIcon(pixmap);
}
