#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// A value as the store writes it into a column or binds it to a statement: NULL, INTEGER, TEXT
// (UTF-8) or BLOB.
using DatabaseValue = std::variant<std::monostate, qint64, QString, QByteArray>;

#include <optional>

// An absent value is stored as NULL.
template <class T> DatabaseValue databaseValue(const std::optional<T>& value) {
    return value ? DatabaseValue(*value) : DatabaseValue();
}
