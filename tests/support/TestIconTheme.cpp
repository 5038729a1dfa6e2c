/*
 * Writes a theme with one fixed 16-pixel folder holding a dark green square for each name, points
 * Qt's icon lookup at that folder alone, and on destruction restores the previous theme name and
 * search paths.
 */
#include "TestIconTheme.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>

TestIconTheme::TestIconTheme(const QStringList& iconNames)
    : previousName_(QIcon::themeName()), previousSearchPaths_(QIcon::themeSearchPaths()) {
    // A new name each time: Qt keeps what it has looked up per theme name.
    static int created = 0;
    // The counter is shared by all instances, so the first theme's name ends in -1 and the next in
    // -2.
    const QString name = QStringLiteral("korvela-test-%1").arg(++created);
    QDir(folder_.path()).mkpath(name + QStringLiteral("/16"));
    QFile index(folder_.filePath(name + QStringLiteral("/index.theme")));
    index.open(QIODevice::WriteOnly);
    index.write("[Icon Theme]\nName=Test\nDirectories=16\n\n[16]\nSize=16\nType=Fixed\n");
    index.close();
    QImage pixel(16, 16, QImage::Format_ARGB32);
    pixel.fill(Qt::darkGreen);
    for (const QString& icon : iconNames)
        pixel.save(folder_.filePath(name + QStringLiteral("/16/") + icon + QStringLiteral(".png")));
    QIcon::setThemeSearchPaths({folder_.path()});
    QIcon::setThemeName(name);
}

TestIconTheme::~TestIconTheme() {
    QIcon::setThemeSearchPaths(previousSearchPaths_);
    QIcon::setThemeName(previousName_);
}
