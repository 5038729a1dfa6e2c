#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Makes a file or folder impossible to write for as long as it lives. File modes do not hold
// root back, so as root the file system's immutable flag stands in for them.
class WriteProtection {
public:
    explicit WriteProtection(const QString& path);
    ~WriteProtection();
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    // False where neither works, such as a file system without the flag when run as root.
    bool applied() const { return applied_; }

private:
    bool setImmutable(bool on) const;

    QByteArray path_;
    mode_t mode_ = 0;
    bool applied_ = false;
};
