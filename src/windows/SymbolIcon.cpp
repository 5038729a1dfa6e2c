#include "SymbolIcon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

constexpr int canvas = 64;

void drawPlus(QPainter& painter, QPointF centre, qreal halfLength) {
    painter.drawLine(centre - QPointF(halfLength, 0), centre + QPointF(halfLength, 0));
    painter.drawLine(centre - QPointF(0, halfLength), centre + QPointF(0, halfLength));
}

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
        return QStringLiteral("list-remove");
    case Symbol::newFolder:
        return QStringLiteral("folder-new");
    case Symbol::scissors:
        return QStringLiteral("edit-cut");
    }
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
        drawPlus(painter, QPointF(32, 37), 9);
        break;
    case Symbol::scissors:
        drawScissors(painter);
        break;
    }
    painter.end();
    return QIcon(pixmap);
}
