#pragma once
// A calendar date and time of day (100 ns resolution, years 1 to 9999) with the runtime's
// text forms under the invariant culture: ToString() is "MM/dd/yyyy HH:mm:ss"; standard
// formats (d D f F g G M o R s t T u Y) and custom patterns ("yyyyMMdd_hhmmss",
// "[HH:mm:ss.fff] ", quoted text, '\' escapes). Usable as a composite-format argument:
// Format("{0:HH:mm}", DateTime::Now()).
#include <cstdint>
#include <string>
#include <string_view>

namespace Zemble {

class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    DateTime() = default;
    // Raises ArgumentOutOfRangeException for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             Kind kind = Kind::Unspecified);

    static DateTime Now();    // local time
    static DateTime UtcNow();
    // A UTC time as the local time of that moment (a local or unspecified time stays as it is).
    DateTime ToLocalTime() const;
    // From milliseconds since 1970-01-01 UTC, as UTC or converted to local time.
    static DateTime FromUnixMilliseconds(std::int64_t ms, Kind kind = Kind::Utc);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const; // 0 = Sunday
    std::int64_t Ticks() const { return ticks_; }
    Kind kind() const { return kind_; }

    DateTime AddMilliseconds(double ms) const;

    std::string ToString(std::string_view format = {}) const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    DateTime(std::int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {}
    void Civil(int& year, int& month, int& day) const;
    // Local offset from UTC in minutes at this moment (0 unless the kind is Local).
    int OffsetMinutes() const;

    std::int64_t ticks_ = 0; // 100 ns units since 0001-01-01 00:00:00
    Kind kind_ = Kind::Unspecified;
};

} // namespace Zemble
