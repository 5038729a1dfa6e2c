#pragma once

#include <QString>

#include <optional>

// What a window lookup needs of one application's desktop entry file.
struct DesktopEntry {
    QString startupWMClass;
    QString execProgram; // the file name of the program its Exec line runs

    // The entry in the file, when it is a valid application entry: the first group is
    // [Desktop Entry], with Type=Application and a Name, and not Hidden=true (a deleted entry).
    static std::optional<DesktopEntry> read(const QString& path);
    // Whether the file's [Desktop Entry] group says Hidden=true: an entry the user deleted or
    // switched off while a file of the same id elsewhere still exists.
    static bool isHidden(const QString& path);
};
