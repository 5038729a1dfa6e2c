#include "SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString sessionLockPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("korvela.lock"));
}

} // namespace

SingleInstanceLock::SingleInstanceLock() : SingleInstanceLock(sessionLockPath()) {
}

SingleInstanceLock::SingleInstanceLock(const QString& path) : path_(path), file_(path) {
    // A lock's age says nothing: the copy runs for days. Only an owner that no longer runs
    // makes a lock stale, and QLockFile checks for that by itself.
    file_.setStaleLockTime(0);
}

bool SingleInstanceLock::acquire() {
    return file_.tryLock(0) || file_.error() != QLockFile::LockFailedError;
}

std::optional<qint64> SingleInstanceLock::holder() const {
    qint64 pid = 0;
    QString hostName;
    QString applicationName;
    if (!file_.getLockInfo(&pid, &hostName, &applicationName))
        return std::nullopt;
    return pid;
}
