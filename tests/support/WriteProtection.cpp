/*
 * Write-protects a path by clearing its write bits, or as root by setting the immutable flag, and
 * the destructor undoes whichever was applied, using the saved mode.
 */
#include "WriteProtection.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

WriteProtection::WriteProtection(const QString& path) : path_(QFile::encodeName(path)) {
    struct stat status {};
    if (::stat(path_.constData(), &status) != 0)
        return;
    // Only the permission bits are saved; a file of mode 0644 is protected as 0444 and later set
    // back to 0644.
    mode_ = status.st_mode & 07777;
    if (::geteuid() != 0)
        applied_ = ::chmod(path_.constData(), mode_ & ~0222) == 0;
    else
        applied_ = setImmutable(true);
}

WriteProtection::~WriteProtection() {
    if (!applied_)
        return;
    if (::geteuid() != 0)
        ::chmod(path_.constData(), mode_);
    else
        setImmutable(false);
}

bool WriteProtection::setImmutable(bool on) const {
    const int fd = ::open(path_.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Every other flag is read and written back unchanged.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
