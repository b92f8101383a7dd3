/*
 * Pins the texts a DateTime gives for standard and custom formats, its epoch conversion and
 * arithmetic, the exceptions for bad dates and formats, and the shift to local time. The text
 * checks use fixed dates, while the local-time test reads the clock and so allows a tolerance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/base/DateTime.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"

using namespace Zemble;

TEST(DateTime, TextForms) {
    // Single-digit minutes and seconds show the zero padding, and day 30 cannot be mistaken for a
    // month. The other value has hour 0, which a 12-hour clock shows as 12.
    const DateTime evening(2026, 12, 30, 19, 5, 9, 42);
    const DateTime morning(2026, 1, 3, 0, 30, 0, 0);
    struct Case {
        // A reference, so the two dates above must outlive the table.
        const DateTime& value;
        const char* format;
        const char* expected;
    };
    // Capital F drops trailing zeros: 42 ms gives ".042" even with four places, and 0 ms drops the
    // point as well. The percent sign in "%d" makes a lone letter a custom format, giving the bare
    // day.
    const Case cases[] = {
        {evening, "", "12/30/2026 19:05:09"},
        {evening, "G", "12/30/2026 19:05:09"},
        {evening, "yyyyMMdd_hhmmss", "20261230_070509"}, // 12-hour clock
        {evening, "[HH:mm:ss.fff] ", "[19:05:09.042] "},
        {evening, "dddd, dd MMM yy tt", "Wednesday, 30 Dec 26 PM"},
        {evening, "s", "2026-12-30T19:05:09"},
        {evening, "o", "2026-12-30T19:05:09.0420000"},
        {evening, "HH:mm:ss.FFFF", "19:05:09.042"},
        {morning, "HH:mm:ss.FFF", "00:30:00"},
        {morning, "h:m d/M ddd t", "12:30 3/1 Sat A"},
        {morning, "%d", "3"},
        {morning, "'day' d \\d", "day 3 d"},
        {morning, "D", "Saturday, 03 January 2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.expected) << c.format;

    EXPECT_EQ(Format("[{0:HH:mm}] {1}", evening, "up"), "[19:05] up");
    // One day plus 1.5 s after the epoch: the default text shows whole seconds, so the remaining
    // 500 ms are checked separately.
    const DateTime epoch = DateTime::FromUnixMilliseconds(86400000 + 1500);
    EXPECT_EQ(epoch.ToString(), "01/02/1970 00:00:01");
    EXPECT_EQ(epoch.Millisecond(), 500);
    EXPECT_EQ(epoch.DayOfWeek(), 5); // a Friday
    EXPECT_EQ(epoch.ToString("u"), "1970-01-02 00:00:01Z");
    // 19:05:09 plus five hours passes midnight, so the day must move too.
    EXPECT_EQ(evening.AddMilliseconds(5 * 3600 * 1000.0).ToString(), "12/31/2026 00:05:09");
    EXPECT_LT(morning, evening);
}

TEST(DateTime, BadInput) {
    const DateTime d(2024, 2, 29); // a leap day exists
    EXPECT_THROW(DateTime(2025, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2025, 1, 1, 24), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    // In turn: an unknown single letter, an unclosed quote, too long a run of f, a percent sign
    // with nothing after it, and a trailing backslash.
    for (const char* bad : {"Q", "'open", "ffffffff", "%", "abc\\"}) EXPECT_THROW(d.ToString(bad), FormatException) << bad;
}

TEST(DateTime, ToLocalTimeShiftsOnlyUtcTimes) {
    DateTime utc = DateTime::UtcNow();
    DateTime local = utc.ToLocalTime();
    DateTime now = DateTime::Now();
    EXPECT_LE(std::llabs(now.Ticks() - local.Ticks()), 10'000'000LL);  // within a second
    // A second conversion must change nothing, or the zone's offset would be added twice.
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
}
