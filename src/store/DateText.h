#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// The stored form of a point in time: "yyyy-MM-dd HH:mm:ss.SSS" in UTC, whatever the machine's
// time zone. Fixed-width fields make text order time order, which the history's newest-first
// listing and trimming rely on.
class DateText {
public:
    DateText() = delete;

    // The 23-character text; below the millisecond nothing is kept.
    static QString format(const QDateTime& time);
    // Reads the written form and the looser forms other writers may have left: a bare date, "T"
    // as separator, no seconds, any number of fraction digits, and a "Z" or "±hh:mm" suffix.
    static std::optional<QDateTime> parse(QByteArrayView text);
};
