/*
 * Builds a snapshot of the application entries under a list of folders and tells when that
 * snapshot is stale. build walks each folder recursively, stamps the folder and every subfolder,
 * and keeps the first file of each id in folder order, then sorted path order. isCurrent compares
 * those stamps with the disk; idForWindowClass searches the kept entries, and idOfPath maps a path
 * to an id without building anything.
 */
#include "DesktopEntryIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

// File systems stamp changes with a coarse clock: a folder read within this long of its last
// change may change again with the same stamp.
constexpr qint64 stampResolution = 2'000'000'000;

qint64 nowNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

QString idOfRelativePath(const QString& relativePath) {
    QString id = relativePath;
    // Drops the eight characters of .desktop (sizeof counts the terminating zero), so
    // kde/foo.desktop becomes kde-foo.
    id.chop(qsizetype(sizeof(".desktop") - 1));
    return id.replace(u'/', u'-');
}

} // namespace

qint64 DesktopEntryIndex::modificationTime(const QString& folder) {
    struct stat status {};
    // A missing path or a non-directory stamps as -1, so a folder appearing later still shows as a
    // change.
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return -1;
    return qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

DesktopEntryIndex DesktopEntryIndex::build(const QStringList& folders) {
    DesktopEntryIndex index;
    index.folders_ = folders;
    QSet<QString> seenIDs;
    for (const QString& folder : folders) {
        // The top folder is stamped even when it does not exist, so its later creation makes the
        // index stale.
        index.stamps_.append({folder, modificationTime(folder)});
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            files.append(QDir(folder).relativeFilePath(it.next()));
        QDirIterator subfolders(folder, QDir::Dirs | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        // Subfolders are stamped too, because adding a file inside one changes that subfolder's
        // stamp, not the top folder's.
        while (subfolders.hasNext()) {
            const QString subfolder = subfolders.next();
            index.stamps_.append({subfolder, modificationTime(subfolder)});
        }
        // Sorting fixes which file of a shared id wins within a folder: a-b/c.desktop sorts before
        // a/b-c.desktop ("-" below "/"), and both give a-b-c.
        files.sort();
        for (const QString& relativePath : files) {
            const QString id = idOfRelativePath(relativePath);
            // The id is marked seen before the file is read, so an invalid or hidden file still
            // hides a same-id file in a later folder.
            if (seenIDs.contains(id))
                continue;
            seenIDs.insert(id);
            if (const std::optional<DesktopEntry> entry =
                    DesktopEntry::read(QDir(folder).filePath(relativePath)))
                index.entries_.append({id, *entry});
        }
    }
    // Any stamp within two seconds of now marks the index provisional, so the next isCurrent fails
    // and the index is rebuilt.
    const qint64 settled = nowNanoseconds() - stampResolution;
    index.provisional_ =
        std::any_of(index.stamps_.cbegin(), index.stamps_.cend(),
                    [settled](const FolderStamp& s) { return s.modified > settled; });
    return index;
}

bool DesktopEntryIndex::isCurrent(const QStringList& folders) const {
    // A provisional index is never current, and a differing list, even the same folders reordered,
    // forces a rebuild.
    if (provisional_ || folders != folders_)
        return false;
    return std::all_of(stamps_.cbegin(), stamps_.cend(), [](const FolderStamp& stamp) {
        return modificationTime(stamp.path) == stamp.modified;
    });
}

std::optional<QString>
DesktopEntryIndex::idForWindowClass(const X11WindowClass& windowClass) const {
    // Each rule is tried over all entries before the next, so a StartupWMClass match anywhere
    // beats an id match in an earlier entry.
    const std::function<QString(const Entry&)> rules[] = {
        [](const Entry& e) { return e.entry.startupWMClass; },
        [](const Entry& e) { return e.id; },
        [](const Entry& e) { return e.entry.execProgram; },
    };
    for (const auto& nameOf : rules) {
        for (const QString& name : {windowClass.className, windowClass.instance}) {
            if (name.isEmpty())
                continue;
            for (const Entry& entry : entries_) {
                if (nameOf(entry).compare(name, Qt::CaseInsensitive) == 0)
                    return entry.id;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> DesktopEntryIndex::idOfPath(const QStringList& folders,
                                                   const QString& path) {
    // canonicalFilePath resolves symlinks and is empty for a missing file, which then matches no
    // root.
    const QString file = QFileInfo(path).canonicalFilePath();
    for (const QString& folder : folders) {
        const QString root = QFileInfo(folder).canonicalFilePath();
        // The added slash keeps a sibling such as applications-extra from matching the folder
        // applications.
        if (!root.isEmpty() && file.startsWith(root + u'/'))
            return idOfRelativePath(file.mid(root.size() + 1));
    }
    return std::nullopt;
}
