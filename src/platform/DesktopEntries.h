#pragma once

#include "X11WindowClass.h"

#include <QString>
#include <QStringList>

#include <optional>

// The desktop's installed applications as desktop-entry ids: the identifier the program stores
// for an application, whether it comes from one of its windows or from its entry file.
class DesktopEntries {
public:
    DesktopEntries() = delete;

    // $XDG_DATA_HOME/applications, then applications under each of $XDG_DATA_DIRS; earlier ones
    // take precedence.
    static QStringList applicationFolders();

    // The id of an entry file: its path below an applications folder with "-" for "/" (the file
    // name elsewhere), without ".desktop"; absent when it is no valid application entry.
    static std::optional<QString> entryID(const QString& path);

    // The id of the installed entry that a window of this WM_CLASS belongs to, when one matches.
    static std::optional<QString> idForWindowClass(const X11WindowClass& windowClass);
};
