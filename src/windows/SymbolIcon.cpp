/*
 * Turns a Symbol into an icon. icon() asks the icon theme for the name given by themeName and
 * falls back to drawn() when the theme has none. drawn() paints on a transparent 64-pixel square
 * with a 5-pixel round pen in the palette's window-text colour, and the helpers draw with that
 * pen. Only the shield fills a shape, in a fixed colour with a white mark.
 */
#include "SymbolIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

constexpr int canvas = 64;

// Two strokes of twice halfLength cross at the centre. For example, centre (32, 32) with
// halfLength 22 spans from 10 to 54 on each axis.
void drawPlus(QPainter& painter, QPointF centre, qreal halfLength) {
    painter.drawLine(centre - QPointF(halfLength, 0), centre + QPointF(halfLength, 0));
    painter.drawLine(centre - QPointF(0, halfLength), centre + QPointF(0, halfLength));
}

// A tab runs from x 6 to 24 at y 14, slopes to (29, 20), and the body then runs down to y 54. With
// no brush set, only the outline is painted.
void drawFolder(QPainter& painter) {
    QPainterPath outline;
    outline.moveTo(6, 14);
    outline.lineTo(24, 14);
    outline.lineTo(29, 20);
    outline.lineTo(58, 20);
    outline.lineTo(58, 54);
    outline.lineTo(6, 54);
    outline.closeSubpath();
    painter.drawPath(outline);
}

void drawScissors(QPainter& painter) {
    // Two blades crossing above two finger rings.
    painter.drawLine(QPointF(22, 38), QPointF(48, 6));
    painter.drawLine(QPointF(42, 38), QPointF(16, 6));
    painter.drawEllipse(QPointF(18, 48), 9, 9);
    painter.drawEllipse(QPointF(46, 48), 9, 9);
}

// Filled in its colour, the mark in white over it.
void drawShield(QPainter& painter, const QColor& colour, bool checkMark) {
    QPainterPath shield;
    shield.moveTo(32, 4);
    shield.lineTo(56, 13);
    shield.cubicTo(56, 36, 47, 52, 32, 60);
    shield.cubicTo(17, 52, 8, 36, 8, 13);
    shield.closeSubpath();
    painter.fillPath(shield, colour);
    // This replaces the pen that drawn() set, so the mark is white on the filled shield.
    painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (checkMark) {
        painter.drawPolyline(QPolygonF({QPointF(21, 32), QPointF(29, 40), QPointF(43, 24)}));
    } else {
        painter.drawLine(QPointF(32, 18), QPointF(32, 36));
        painter.drawPoint(QPointF(32, 46));
    }
}

} // namespace

QIcon SymbolIcon::icon(Symbol symbol) {
    const QIcon themed = QIcon::fromTheme(themeName(symbol));
    return themed.isNull() ? drawn(symbol) : themed;
}

QString SymbolIcon::themeName(Symbol symbol) {
    switch (symbol) {
    case Symbol::plus:
        return QStringLiteral("list-add");
    case Symbol::minus:
    // Minus and removeRow share one theme name, so with a theme they look the same; they differ
    // only when drawn.
    case Symbol::removeRow:
        return QStringLiteral("list-remove");
    case Symbol::newFolder:
        return QStringLiteral("folder-new");
    case Symbol::scissors:
        return QStringLiteral("edit-cut");
    case Symbol::trustedShield:
        return QStringLiteral("security-high");
    case Symbol::untrustedShield:
        return QStringLiteral("security-low");
    }
    // This is reached for no listed enumerator; it only gives the function a return on every path.
    return {};
}

QIcon SymbolIcon::drawn(Symbol symbol) {
    QPixmap pixmap(canvas, canvas);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QGuiApplication::palette().color(QPalette::WindowText), 5, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // This is (32, 32) on the 64-pixel canvas.
    const QPointF centre(canvas / 2.0, canvas / 2.0);
    switch (symbol) {
    case Symbol::plus:
        drawPlus(painter, centre, 22);
        break;
    case Symbol::minus:
        painter.drawLine(centre - QPointF(22, 0), centre + QPointF(22, 0));
        break;
    case Symbol::newFolder:
        drawFolder(painter);
        // The plus is centred at y 37, midway in the folder body between y 20 and 54, with arms of
        // 9 that stay inside it.
        drawPlus(painter, QPointF(32, 37), 9);
        break;
    case Symbol::scissors:
        drawScissors(painter);
        break;
    case Symbol::removeRow:
        painter.drawEllipse(QRectF(6, 6, 52, 52));
        painter.drawLine(QPointF(20, 32), QPointF(44, 32));
        break;
    case Symbol::trustedShield:
        drawShield(painter, QColor(0x34, 0xc7, 0x59), true);
        break;
    case Symbol::untrustedShield:
        drawShield(painter, QColor(0xff, 0x95, 0x00), false);
        break;
    }
    painter.end();
    return QIcon(pixmap);
}
