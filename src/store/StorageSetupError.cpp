/*
 * Joins path and reason into the message "path: reason" while keeping both parts apart.
 */
#include "StorageSetupError.h"

StorageSetupError::StorageSetupError(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("%1: %2").arg(path, reason).toStdString()), path_(path),
      reason_(reason) {
}
