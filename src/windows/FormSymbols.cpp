/*
 * Supplies the settings form's three signs. Each one is looked up in the current icon theme by
 * name. When the theme has no such icon, it is drawn instead on a transparent 64-pixel square.
 * Each public function hands themedOr a theme name and a drawing callback, so the drawing code
 * runs only when the theme lookup misses.
 */
#include "FormSymbols.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <functional>

namespace {

// Every coordinate in the drawings below is laid out for this square, so changing it alone would
// leave the shapes misplaced.
constexpr int drawnSize = 64;

QPixmap emptyPixmap() {
    QPixmap pixmap(drawnSize, drawnSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The outline starts at the top point (32, 4), meets the shoulders at y 13 and curves down to the
// tip at (32, 60). The mark is a white 6-pixel round stroke: a check for true, or a vertical bar
// with a dot under it for false.
QIcon drawnShield(const QColor& colour, bool checkMark) {
    QPixmap pixmap = emptyPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(32, 4);
    shield.lineTo(56, 13);
    shield.cubicTo(56, 36, 47, 52, 32, 60);
    shield.cubicTo(17, 52, 8, 36, 8, 13);
    shield.closeSubpath();
    painter.fillPath(shield, colour);
    painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (checkMark) {
        painter.drawPolyline(QPolygonF({QPointF(21, 32), QPointF(29, 40), QPointF(43, 24)}));
    } else {
        painter.drawLine(QPointF(32, 18), QPointF(32, 36));
        painter.drawPoint(QPointF(32, 46));
    }
    painter.end();
    return QIcon(pixmap);
}

QIcon drawnRemove() {
    QPixmap pixmap = emptyPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen colour is read from the application palette when the pixmap is painted, so a later
    // palette change does not alter an icon already made.
    painter.setPen(QPen(QGuiApplication::palette().color(QPalette::WindowText), 5, Qt::SolidLine,
                        Qt::RoundCap));
    painter.drawEllipse(QRectF(6, 6, 52, 52));
    painter.drawLine(QPointF(20, 32), QPointF(44, 32));
    painter.end();
    return QIcon(pixmap);
}

// A null theme icon means the theme has no entry under that name, and only then is the drawing
// callback invoked.
QIcon themedOr(const QString& name, const std::function<QIcon()>& drawn) {
    const QIcon themed = QIcon::fromTheme(name);
    return themed.isNull() ? drawn() : themed;
}

} // namespace

QIcon FormSymbols::trustedShield() {
    return themedOr(QStringLiteral("security-high"),
                    [] { return drawnShield(QColor(0x34, 0xc7, 0x59), true); });
}

QIcon FormSymbols::untrustedShield() {
    return themedOr(QStringLiteral("security-low"),
                    [] { return drawnShield(QColor(0xff, 0x95, 0x00), false); });
}

QIcon FormSymbols::remove() {
    return themedOr(QStringLiteral("list-remove"), drawnRemove);
}
