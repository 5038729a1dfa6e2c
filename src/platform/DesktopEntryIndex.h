#pragma once

#include "DesktopEntry.h"
#include "X11WindowClass.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The installed application entries of a list of "applications" folders, by desktop-entry id:
// an earlier folder's file hides a later one's of the same id, even when it is no valid entry.
class DesktopEntryIndex {
public:
    static DesktopEntryIndex build(const QStringList& folders);

    // Whether the index still shows those folders: the same list, and no folder it read changed
    // since. A folder changed too recently to tell by its time stamp counts as changed.
    bool isCurrent(const QStringList& folders) const;

    // The id of the entry matching the window's class or instance name, without case: by
    // StartupWMClass, else by id, else by the Exec program.
    std::optional<QString> idForWindowClass(const X11WindowClass& windowClass) const;

    // The desktop-entry id of a file inside one of the folders (the path below the folder, "/"
    // turned into "-", without ".desktop"); absent for a file outside them.
    static std::optional<QString> idOfPath(const QStringList& folders, const QString& path);

private:
    struct FolderStamp {
        QString path;
        qint64 modified = -1; // nanoseconds since the epoch; -1 when the folder does not exist
    };
    struct Entry {
        QString id;
        DesktopEntry entry;
    };

    static qint64 modificationTime(const QString& folder);

    QStringList folders_;
    QList<FolderStamp> stamps_;
    QList<Entry> entries_; // in order of precedence
    bool provisional_ = false;
};
