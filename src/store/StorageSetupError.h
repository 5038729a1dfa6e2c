#pragma once

#include <QString>

#include <stdexcept>

// The store could not be set up at the given database path; the program cannot go on without it.
class StorageSetupError : public std::runtime_error {
public:
    StorageSetupError(const QString& path, const QString& reason);

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};
