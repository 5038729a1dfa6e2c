#pragma once

#include <stdexcept>
#include <string>

// A failure reported by SQLite, with its (extended) result code.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int resultCode, const std::string& message);

    int resultCode() const { return resultCode_; }

private:
    int resultCode_;
};
