#pragma once
// Calendar arithmetic on proleptic Gregorian dates, for the astronomical clock. Moments are
// milliseconds since 1970-01-01 00:00 (UTC where the caller says so); years 1 to 9999 are valid.
#include <cstdint>
#include <optional>

namespace Vesk::Rendering::Environment {

struct CivilDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const CivilDate&) const = default;
};

class CivilTime {
public:
    static constexpr std::int64_t kMsPerDay = 86'400'000;
    static std::int64_t DaysFromCivil(CivilDate date);
    static CivilDate CivilFromDays(std::int64_t days);
    // Midnight of the date, in milliseconds.
    static std::int64_t Midnight(CivilDate date) { return DaysFromCivil(date) * kMsPerDay; }
    static CivilDate DateOf(std::int64_t ms);
    // Milliseconds since the moment's midnight.
    static std::int64_t TimeOfDayMs(std::int64_t ms);
    // Seconds (rounded to the millisecond) as a moment; none when not a number or outside
    // years 1..9999.
    static std::optional<std::int64_t> FromSeconds(double seconds);
    static bool IsValidDate(CivilDate date);
};

} // namespace Vesk::Rendering::Environment
