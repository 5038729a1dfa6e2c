#pragma once

#include <QLockFile>
#include <QString>

#include <optional>

// The mark of the one running copy of the program in a user session: a lock file in the
// session's runtime folder, held for as long as this object lives. A lock left by a copy that
// was killed does not count.
class SingleInstanceLock {
public:
    // The lock of the user session this process runs in ($XDG_RUNTIME_DIR).
    SingleInstanceLock();
    explicit SingleInstanceLock(const QString& path);
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False only when another running copy holds the lock. A lock that cannot be made at all
    // (no runtime folder, no rights) lets this copy run rather than none.
    bool acquire();
    // The process of the copy that holds the lock, when known.
    std::optional<qint64> holder() const;
    QString path() const { return path_; }

private:
    QString path_;
    QLockFile file_;
};
