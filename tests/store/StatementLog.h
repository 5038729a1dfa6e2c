#pragma once

#include <QStringList>

struct sqlite3;

// Records the text of every statement a connection runs while the log exists, in the order
// the statements finish.
class StatementLog {
public:
    explicit StatementLog(sqlite3* db);
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const QStringList& statements() const { return statements_; }

private:
    static int record(unsigned type, void* context, void* statement, void* sql);

    sqlite3* db_;
    QStringList statements_;
};
