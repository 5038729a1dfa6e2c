/*
 * Stores SQLite's result code beside the message the exception carries.
 */
#include "DatabaseError.h"

DatabaseError::DatabaseError(int resultCode, const std::string& message)
    : std::runtime_error(message), resultCode_(resultCode) {
}
