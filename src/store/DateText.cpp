/*
 * Converts points in time to and from the stored UTC text. format writes fixed-width fields of the
 * UTC time. parse checks the fifth byte, then drives a Reader through the date, the optional time,
 * fraction and zone suffix, lets QDate and QTime judge the ranges and folds the offset into UTC.
 * An unreadable field or leftover text gives no value.
 */
#include "DateText.h"

#include <cstdlib>

namespace {

constexpr int maximumOffsetSeconds = 18 * 3600;

// Reads the text from left to right; every method consumes only on success.
class Reader {
public:
    explicit Reader(QByteArrayView text) : text_(text) {}

    bool atEnd() const { return position_ == text_.size(); }

    bool skip(char expected) {
        if (atEnd() || text_[position_] != expected)
            return false;
        ++position_;
        return true;
    }

    bool isDigitNext() const {
        return !atEnd() && text_[position_] >= '0' && text_[position_] <= '9';
    }

    // Exactly count digits as one decimal number, e.g. "07" with count 2 gives 7; value is set
    // only on success.
    bool digits(int count, int& value) {
        int result = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigitNext())
                return false;
            result = result * 10 + (text_[position_++] - '0');
        }
        value = result;
        return true;
    }

    // One or more digits of a fraction of a second: the first three are the milliseconds.
    bool milliseconds(int& value) {
        if (!isDigitNext())
            return false;
        int result = 0;
        // Each digit weighs a tenth of the one before: ".5" gives 500, ".123" gives 123, and from
        // the fourth digit on the scale is 0, so ".1239" still gives 123.
        for (int scale = 100; isDigitNext(); scale /= 10) {
            const int digit = text_[position_++] - '0';
            result += digit * scale;
        }
        value = result;
        return true;
    }

    // "Z", "+hh:mm" or "-hh:mm"; true with 0 when no suffix follows.
    bool offset(int& seconds) {
        seconds = 0;
        if (skip('Z'))
            return true;
        // Without a sign the time simply ends here; success lets the caller's end check reject
        // anything else that follows.
        int sign = 0;
        if (skip('+'))
            sign = 1;
        else if (skip('-'))
            sign = -1;
        else
            return true;
        int hours = 0;
        int minutes = 0;
        if (!digits(2, hours) || !skip(':') || !digits(2, minutes))
            return false;
        // The sign applies to both parts: "-05:30" gives -19800.
        seconds = sign * (hours * 3600 + minutes * 60);
        return true;
    }

private:
    QByteArrayView text_;
    qsizetype position_ = 0;
};

} // namespace

QString DateText::format(const QDateTime& time) {
    const QDateTime utc = time.toUTC();
    const QDate date = utc.date();
    const QTime clock = utc.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", date.year(), date.month(),
                             date.day(), clock.hour(), clock.minute(), clock.second(),
                             clock.msec());
}

std::optional<QDateTime> DateText::parse(QByteArrayView text) {
    // The fifth byte tells a date ("2024-…") from a bare time ("14:07…") or anything else.
    if (text.size() < 5 || text[4] != '-')
        return std::nullopt;
    Reader reader(text);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!reader.digits(4, year) || !reader.skip('-') || !reader.digits(2, month) ||
        !reader.skip('-') || !reader.digits(2, day))
        return std::nullopt;
    // QDate rejects impossible days such as 2023-02-29.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // A bare date means midnight UTC.
    if (reader.atEnd())
        return QDateTime(date, QTime(0, 0), Qt::UTC);

    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    if (!(reader.skip(' ') || reader.skip('T')) || !reader.digits(2, hour) || !reader.skip(':') ||
        !reader.digits(2, minute))
        return std::nullopt;
    // A fraction is read only after seconds: "14:07.5" leaves ".5" unread and fails the end check.
    if (reader.skip(':')) {
        if (!reader.digits(2, second))
            return std::nullopt;
        // A dot with no digit after it fails rather than being ignored.
        if (reader.skip('.') && !reader.milliseconds(millisecond))
            return std::nullopt;
    }
    int offsetSeconds = 0;
    if (!reader.offset(offsetSeconds) || !reader.atEnd())
        return std::nullopt;
    const QTime time(hour, minute, second, millisecond);
    // QTime rejects hour 24, minute 60 and second 60.
    if (!time.isValid() || std::abs(offsetSeconds) > maximumOffsetSeconds)
        return std::nullopt;
    // Subtracting the offset gives UTC: "10:00+02:00" becomes 08:00, and "01:00+02:00" falls on
    // the previous day.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}
