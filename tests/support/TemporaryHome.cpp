/*
 * Points the XDG data, config and cache variables into one temporary folder and picks the
 * offscreen platform when none is set.
 */
#include "TemporaryHome.h"

#include <QDir>
#include <QFile>

TemporaryHome::TemporaryHome() {
    if (!folder_.isValid())
        return;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        // XDG_CACHE_HOME, for example, gets the folder xdg_cache_home.
        const QString path = folder_.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
