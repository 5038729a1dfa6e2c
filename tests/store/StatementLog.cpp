#include "StatementLog.h"

#include <sqlite3.h>

StatementLog::StatementLog(sqlite3* db) : db_(db) {
    // Once per run, when the statement ends; a statement's start is also reported for the
    // subprograms of its foreign-key actions, which would list it twice.
    sqlite3_trace_v2(db_, SQLITE_TRACE_PROFILE, &StatementLog::record, this);
}

StatementLog::~StatementLog() {
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

int StatementLog::record(unsigned, void* context, void* statement, void*) {
    static_cast<StatementLog*>(context)->statements_.append(
        QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
    return 0;
}
