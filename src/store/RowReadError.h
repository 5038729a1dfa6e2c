#pragma once

#include <QString>

#include <stdexcept>

// A result row that cannot be read as its record: a required column is missing from the row, or
// a column holds a value its field cannot take.
class RowReadError : public std::runtime_error {
public:
    enum Kind { missingColumn, valueMismatch };

    RowReadError(Kind kind, const QString& column);

    Kind kind() const { return kind_; }
    const QString& column() const { return column_; }

private:
    Kind kind_;
    QString column_;
};
