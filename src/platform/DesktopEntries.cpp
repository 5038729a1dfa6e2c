/*
 * Turns entry files and window classes into desktop-entry ids. entryID first validates a file with
 * DesktopEntry::read, then names it by its place under the application folders. idForWindowClass
 * keeps one DesktopEntryIndex shared by every caller under a mutex, and rebuilds it when the
 * folder list or any folder stamp no longer matches.
 */
#include "DesktopEntries.h"

#include "DesktopEntry.h"
#include "DesktopEntryIndex.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

QStringList DesktopEntries::applicationFolders() {
    QStringList folders;
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(data + QStringLiteral("/applications"));
    return folders;
}

std::optional<QString> DesktopEntries::entryID(const QString& path) {
    if (!DesktopEntry::read(path))
        return std::nullopt;
    if (std::optional<QString> id = DesktopEntryIndex::idOfPath(applicationFolders(), path))
        return id;
    // A valid entry outside every folder falls back to its file name, so /tmp/x/foo.desktop gives
    // "foo".
    return QFileInfo(path).completeBaseName();
}

std::optional<QString> DesktopEntries::idForWindowClass(const X11WindowClass& windowClass) {
    // Asked at every capture: the folders are read again only once they have changed.
    static std::mutex mutex;
    static std::optional<DesktopEntryIndex> index;
    const QStringList folders = applicationFolders();
    const std::lock_guard lock(mutex);
    if (!index || !index->isCurrent(folders))
        index = DesktopEntryIndex::build(folders);
    return index->idForWindowClass(windowClass);
}
