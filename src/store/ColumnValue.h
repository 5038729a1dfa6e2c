#pragma once

#include "DatabaseValue.h"

#include <QString>

// One column of a record with the value it is stored as.
struct ColumnValue {
    QString name;
    DatabaseValue value;
};
