#include "StatusItemIcon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon StatusItemIcon::icon() {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("edit-paste"));
    return themed.isNull() ? own() : themed;
}

// Drawn at the sizes trays ask for, rather than left to an icon-engine plug-in that an
// installation may lack.
QIcon StatusItemIcon::own() {
    QSvgRenderer renderer(QStringLiteral(":/korvela/korvela.svg"));
    QIcon icon;
    if (!renderer.isValid())
        return icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
