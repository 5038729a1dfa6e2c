/*
 * Tests the store's date text. format writes any time as UTC in the form yyyy-MM-dd HH:mm:ss.zzz.
 * parse reads a family of ISO-like forms, with an optional T, optional seconds and fraction, and
 * an optional Z or ±hh:mm offset, and refuses everything else. The fixture sets TZ to
 * Asia/Kathmandu for each test and restores the caller's TZ afterwards. The last test checks that
 * written texts parse back to the same time and sort as strings in time order.
 */
#include "DateText.h"
#include "QtPrinting.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

// The machine's zone is Asia/Kathmandu (UTC+05:45) for these tests, so that any use of local time
// in the date text would show.
class DateTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is kept so TearDown can put it back, or unset TZ if there was none.
        if (const char* zone = std::getenv("TZ"))
            savedZone_ = zone;
        setenv("TZ", "Asia/Kathmandu", 1);
        // tzset makes the C library reread TZ. Without it, the process could keep using its
        // previous zone.
        tzset();
        const QDateTime local(QDate(2024, 3, 5), QTime(12, 0), Qt::LocalTime);
        // Stops the test when the zone database lacks the zone. At 12:00 local time on 2024-03-05,
        // Kathmandu must be 20700 seconds ahead of UTC.
        ASSERT_EQ(local.offsetFromUtc(), 5 * 3600 + 45 * 60) << "the test zone is not in effect";
    }

    void TearDown() override {
        if (savedZone_)
            setenv("TZ", savedZone_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> savedZone_;
};

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int ms) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

} // namespace

TEST_F(DateTextTest, WritesUtcWithMillisecondsWhateverTheZoneOfTheTime) {
    const QDateTime instant = utc(2024, 3, 5, 14, 7, 9, 42);
    // Local midnight on 2024-01-01 in Kathmandu is 5 h 45 min ahead of UTC, so it is written as
    // 18:15 on the previous day. The year 999 is padded to four digits.
    const struct {
        QDateTime time;
        const char* text;
    } cases[] = {
        {instant, "2024-03-05 14:07:09.042"},
        {instant.toLocalTime(), "2024-03-05 14:07:09.042"},
        {instant.toTimeZone(QTimeZone("America/New_York")), "2024-03-05 14:07:09.042"},
        {QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime), "2023-12-31 18:15:00.000"},
        {utc(999, 1, 2, 3, 4, 5, 6), "0999-01-02 03:04:05.006"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateText::format(c.time), QString::fromLatin1(c.text));
}

TEST_F(DateTextTest, ReadsEveryAcceptedFormAsUtcOrAtItsOffset) {
    const QDateTime base = utc(2024, 3, 5, 14, 7, 9, 0);
    // Fractions are cut to milliseconds, not rounded, so .0429999 reads as 42 ms and .04 as 40 ms.
    // Offsets are taken back to UTC: 16:07 at +02:00, 09:22 at -04:45 and 19:52 at +05:45 all give
    // 14:07 UTC.
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2024-03-05 14:07:09.042", base.addMSecs(42)},
        {"2024-03-05", utc(2024, 3, 5, 0, 0, 0, 0)},
        {"2024-03-05T14:07", utc(2024, 3, 5, 14, 7, 0, 0)},
        {"2024-03-05 14:07Z", utc(2024, 3, 5, 14, 7, 0, 0)},
        {"2024-03-05 14:07:09", base},
        {"2024-03-05 14:07:09.5Z", base.addMSecs(500)},
        {"2024-03-05 14:07:09.04", base.addMSecs(40)},
        {"2024-03-05 14:07:09.0429999", base.addMSecs(42)},
        {"2024-03-05 16:07:09+02:00", base},
        {"2024-03-05 09:22:09-04:45", base},
        {"2024-03-05T19:52:09.042+05:45", base.addMSecs(42)},
    };
    for (const auto& c : cases) {
        const std::optional<QDateTime> parsed = DateText::parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->toMSecsSinceEpoch(), c.expected.toMSecsSinceEpoch()) << c.text;
    }
}

TEST_F(DateTextTest, RefusesTextsThatAreNoDate) {
    // Among the refused texts are single-digit months, missing or doubled separators, a trailing
    // dot or colon, and offsets without a colon or with hours only. Also refused are an
    // out-of-range month, day, hour or minute, and an offset of +19:00.
    for (const char* text : {
             "",
             "2024",
             "14:07:09",
             "2024-3-5",
             "20240305",
             "2024-03-05 14:07:09 UTC",
             "2024-03-05x",
             "2024-03-05 14:07:09.",
             "2024-03-05 14:07:",
             "2024-03-05  14:07",
             "2024-03-0514:07",
             "2024-03-05 14:07:09+0200",
             "2024-03-05 14:07:09+02",
             "2024-03-05 14:07:09.042x",
             "2024-03-05 1\xef\xbc\x94:07",
             "2024-13-05",
             "2024-02-30",
             "2024-03-05 24:00",
             "2024-03-05 14:60",
             "2024-03-05 14:07:09+19:00",
         })
        EXPECT_FALSE(DateText::parse(text).has_value()) << text;
}

TEST_F(DateTextTest, WrittenTextRoundTripsAndSortsInTimeOrder) {
    const QList<QDateTime> times = {
        utc(2024, 3, 5, 10, 0, 0, 0),
        utc(2023, 12, 31, 23, 59, 59, 999),
        utc(2024, 3, 5, 9, 0, 0, 0),
        utc(2024, 3, 5, 9, 0, 0, 1),
    };
    QStringList texts;
    for (const QDateTime& time : times) {
        const QString text = DateText::format(time);
        EXPECT_EQ(DateText::parse(text.toLatin1()), time) << qPrintable(text);
        texts.append(text);
    }
    QList<QDateTime> byTime = times;
    std::sort(byTime.begin(), byTime.end());
    // Sorting the texts as strings must match sorting the times. The fixed-width, zero-padded UTC
    // form makes text order equal time order.
    texts.sort();
    QStringList expected;
    for (const QDateTime& time : byTime)
        expected.append(DateText::format(time));
    EXPECT_EQ(texts, expected);
}
