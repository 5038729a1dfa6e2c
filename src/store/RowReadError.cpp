/*
 * Builds the message of a RowReadError from its kind and column, and keeps both for whoever
 * catches it.
 */
#include "RowReadError.h"

namespace {

// Any kind but missingColumn reads as a value mismatch.
std::string describe(RowReadError::Kind kind, const QString& column) {
    const QString text = kind == RowReadError::missingColumn
                             ? QStringLiteral("missing column \"%1\"")
                             : QStringLiteral("value mismatch in column \"%1\"");
    return text.arg(column).toStdString();
}

} // namespace

RowReadError::RowReadError(Kind kind, const QString& column)
    : std::runtime_error(describe(kind, column)), kind_(kind), column_(column) {
}
