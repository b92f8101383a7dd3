/*
 * Keeps a moment as a count of 100 ns ticks since 0001-01-01 together with a kind, and converts it
 * to and from calendar fields, Unix time and text. For the Local kind the ticks hold the
 * wall-clock reading, not UTC, so the conversions add or subtract the zone offset. Dates go
 * through a day count relative to 1970-01-01, which DaysFromCivil and CivilFromDays translate in
 * opposite directions. ToString first expands a one-letter standard format into a pattern and then
 * walks that pattern run by run.
 */
#include "platform/engine/base/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

constexpr std::int64_t kTicksPerMillisecond = 10000;
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kTicksPerDay = 864000000000;
// Equal to 719162 days of ticks, the distance from 0001-01-01 to 1970-01-01; the constructor and
// Civil use the same day count.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
constexpr std::int64_t kMaxTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // An era is 400 years or 146097 days, after which the calendar repeats. The adjustment makes
    // the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Gives the days before a month counted from March, without a table: March gives 0, April 31,
    // January 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days separate 0000-03-01 from 1970-01-01. For 2000-03-01 the era is 5 and doe is 0,
    // so the result is 730485 - 719468 = 11017.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, so that the last day of a leap year stays in
    // its year. For 2000-02-29, doe is 146096 and yoe becomes 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil; mp is 0 for March and 11 for February.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that counting from March took away.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, since it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::int64_t UnixSecondsOf(std::int64_t ticks) { return (ticks - kUnixEpochTicks) / kTicksPerSecond; }

int LocalOffsetMinutesAt(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving at that moment: 7200 gives
    // 120.
    return static_cast<int>(tm.tm_gmtoff / 60);
}

// The width is a minimum and the sign does not count towards it: 5 at width 2 gives "05", 2024
// stays "2024".
void Pad(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

std::string_view StandardPattern(char c) {
    switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'M':
    case 'm': return "MMMM dd";
    case 'O':
    case 'o': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'R':
    // GMT has to be quoted, because ToString would replace a bare M with the month.
    case 'r': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'Y':
    case 'y': return "yyyy MMMM";
    // An empty result tells ToString that the letter is unknown.
    default: return {};
    }
}

[[noreturn]] void Bad(std::string_view format, const char* why) {
    throw FormatException("Input string was not in a correct format: " + std::string(why) + " in date and time format \"" +
                          std::string(format) + "\"");
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, Kind kind)
    : kind_(kind) {
    // The month is tested before DaysInMonth runs, and short-circuiting keeps a bad month away
    // from its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999) throw ArgumentOutOfRangeException("Millisecond must be between 0 and 999.");
    // Adding 719162 moves day 0 from 1970-01-01 to 0001-01-01, so the earliest date has 0 ticks.
    ticks_ = (DaysFromCivil(year, month, day) + 719162) * kTicksPerDay +
             ((hour * 60 + minute) * 60 + second) * kTicksPerSecond + millisecond * kTicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(since).count();
    return DateTime(kUnixEpochTicks + ticks, Kind::Utc);
}

DateTime DateTime::Now() {
    DateTime utc = UtcNow();
    // The offset is looked up for this very moment, so daylight saving is taken into account.
    int offset = LocalOffsetMinutesAt(static_cast<std::time_t>(UnixSecondsOf(utc.ticks_)));
    return DateTime(utc.ticks_ + offset * 60 * kTicksPerSecond, Kind::Local);
}

DateTime DateTime::ToLocalTime() const {
    // Only UTC values are shifted; a second call on the result therefore changes nothing.
    if (kind_ != Kind::Utc) return *this;
    int offset = LocalOffsetMinutesAt(static_cast<std::time_t>(UnixSecondsOf(ticks_)));
    return DateTime(ticks_ + offset * 60 * kTicksPerSecond, Kind::Local);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, Kind kind) {
    std::int64_t ticks = kUnixEpochTicks + ms * kTicksPerMillisecond;
    if (kind == Kind::Local) ticks += LocalOffsetMinutesAt(static_cast<std::time_t>(ms / 1000)) * 60 * kTicksPerSecond;
    // Checked after the offset is added, since the offset can push a time near either limit out of
    // range.
    if (ticks < 0 || ticks > kMaxTicks) throw ArgumentOutOfRangeException("The time is outside the range of DateTime.");
    return DateTime(ticks, kind);
}

void DateTime::Civil(int& year, int& month, int& day) const { CivilFromDays(ticks_ / kTicksPerDay - 719162, year, month, day); }

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
// The remainder drops the larger unit and the division drops the smaller ones. At 13:45:30, Minute
// keeps 45:30 of the hour and returns 45.
int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / (3600 * kTicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * kTicksPerSecond) / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % kTicksPerSecond / kTicksPerMillisecond); }
// The result indexes kDayNames, with 0 for Sunday. For 1970-01-01, 719163 % 7 is 4, a Thursday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); } // 0001-01-01 was a Monday

DateTime DateTime::AddMilliseconds(double ms) const {
    double ticks = static_cast<double>(ticks_) + std::round(ms * static_cast<double>(kTicksPerMillisecond));
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(ticks >= 0 && ticks <= static_cast<double>(kMaxTicks)))
        throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(static_cast<std::int64_t>(ticks), kind_);
}

int DateTime::OffsetMinutes() const {
    if (kind_ != Kind::Local) return 0;
    // The offset in force at this local moment (first guess: the offset now).
    std::int64_t approx = UnixSecondsOf(ticks_);
    // The local reading is first looked up as if it were UTC, and the offset found is subtracted
    // to get near the real instant for the second lookup. In a zone at +2 h, 12:00 gives 120 and
    // then asks again for 10:00 UTC.
    int guess = LocalOffsetMinutesAt(static_cast<std::time_t>(approx));
    return LocalOffsetMinutesAt(static_cast<std::time_t>(approx - guess * 60));
}

std::string DateTime::ToString(std::string_view format) const {
    // An empty format means "G".
    std::string_view pattern = format.empty() ? std::string_view("G") : format;
    DateTime value = *this;
    if (pattern.size() == 1) {
        char c = pattern[0];
        std::string_view standard = StandardPattern(c);
        if (standard.empty()) Bad(format, "unknown standard format");
        // This pattern ends in a literal GMT, so a local time is moved to UTC first; from here on
        // the fields come from `value`, not from this object.
        if ((c == 'R' || c == 'r') && kind_ == Kind::Local)
            value = DateTime(ticks_ - OffsetMinutes() * 60 * kTicksPerSecond, Kind::Utc);
        pattern = standard;
    }
    int year, month, day;
    value.Civil(year, month, day);
    const int hour = value.Hour(), minute = value.Minute(), second = value.Second();
    const std::int64_t fraction = value.ticks_ % kTicksPerSecond;

    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char ch = pattern[i];
        // Counts how often the character repeats, because the run length selects the form. Cases
        // that consume something other than the run set n again, since it also moves i forward.
        std::size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == ch) ++n;
        // Caps the padding, so "HHHH" prints two digits just as "HH" does.
        auto repeat = [&](std::size_t max) { return static_cast<int>(n < max ? n : max); };
        switch (ch) {
        case 'd':
            if (n <= 2) Pad(out, day, repeat(2));
            else out += n == 3 ? std::string(kDayNames[value.DayOfWeek()]).substr(0, 3) : kDayNames[value.DayOfWeek()];
            break;
        case 'f':
        case 'F': {
            if (n > 7) Bad(format, "too many fraction digits");
            std::int64_t scaled = fraction;
            // Drops digits without rounding: a fraction of 1234567 ticks under "fff" becomes 123.
            for (std::size_t k = n; k < 7; ++k) scaled /= 10;
            std::string digits;
            Pad(digits, scaled, static_cast<int>(n));
            // 'F' leaves out trailing zeros, and a point before it when no digit remains: "ss.FFF"
            // gives "05.12" for 5.12 s and "05" for exactly 5 s.
            if (ch == 'F') {
                while (!digits.empty() && digits.back() == '0') digits.pop_back();
                if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += digits;
            break;
        }
        case 'g': out += "A.D."; break;
        // Midnight and noon both print as 12, and 13 prints as 1.
        case 'h': Pad(out, hour % 12 == 0 ? 12 : hour % 12, repeat(2)); break;
        case 'H': Pad(out, hour, repeat(2)); break;
        // Shows the kind: Z for UTC, the offset for local time, nothing otherwise.
        case 'K':
            if (value.kind_ == Kind::Utc) {
                out += 'Z';
            } else if (value.kind_ == Kind::Local) {
                int off = value.OffsetMinutes();
                out += off < 0 ? '-' : '+';
                // The sign is already written, so both parts use the absolute value: -210 minutes
                // prints as "-03:30".
                Pad(out, std::abs(off) / 60, 2);
                out += ':';
                Pad(out, std::abs(off) % 60, 2);
            }
            break;
        case 'm': Pad(out, minute, repeat(2)); break;
        case 'M':
            if (n <= 2) Pad(out, month, repeat(2));
            else out += n == 3 ? std::string(kMonthNames[month - 1]).substr(0, 3) : kMonthNames[month - 1];
            break;
        case 's': Pad(out, second, repeat(2)); break;
        case 't':
            out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
            break;
        case 'y':
            // One or two letters give the year within its century, so 2005 prints as "5" or "05";
            // longer runs pad the full year.
            if (n <= 2) Pad(out, year % 100, repeat(2));
            else Pad(out, year, static_cast<int>(n));
            break;
        case 'z': {
            // For +2 h, "z" gives "+2", "zz" gives "+02" and "zzz" gives "+02:00". Other kinds
            // than Local print an offset of zero.
            int off = value.OffsetMinutes();
            out += off < 0 ? '-' : '+';
            Pad(out, std::abs(off) / 60, n == 1 ? 1 : 2);
            if (n >= 3) {
                out += ':';
                Pad(out, std::abs(off) % 60, 2);
            }
            break;
        }
        case '\'':
        case '"': {
            std::size_t end = pattern.find(ch, i + 1);
            if (end == std::string_view::npos) Bad(format, "unterminated quoted text");
            out += pattern.substr(i + 1, end - i - 1);
            // Covers the text and both quotes, replacing the count of repeated quote characters.
            n = end - i + 1;
            break;
        }
        case '%':
            // "%d" is the custom day, not the standard short date.
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%') Bad(format, "'%' without a specifier");
            n = 1;
            break;
        case '\\':
            if (i + 1 >= pattern.size()) Bad(format, "'\\' at the end");
            out += pattern[i + 1];
            // Takes the backslash and the character after it, which is copied even if it is a
            // specifier.
            n = 2;
            break;
        default:
            // Characters such as ':' and '/' are copied as they are, whatever the locale.
            out.append(n, ch);
            break;
        }
        i += n;
    }
    return out;
}

} // namespace Zemble
