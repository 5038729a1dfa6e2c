#pragma once

#include "DatabaseValue.h"
#include "Row.h"

#include <QList>

struct sqlite3_stmt;

// One prepared statement, finalised when it goes out of scope.
class Statement {
public:
    explicit Statement(sqlite3_stmt* statement);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the arguments to the parameters 1, 2, … in order. Texts and bytes are bound with their
    // full length, so a text keeps any U+0000 it holds.
    void bind(const QList<DatabaseValue>& arguments);
    // Advances to the next row: true when one is there, false at the end; throws DatabaseError.
    bool step();
    // Steps to the end.
    void run();
    // The current row, valid until the next step.
    Row row() const { return Row(statement_); }

private:
    void bindAt(int index, const DatabaseValue& value);

    sqlite3_stmt* statement_;
};
