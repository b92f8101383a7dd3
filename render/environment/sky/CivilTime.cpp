/*
 * Converts between calendar dates, day numbers and milliseconds with integer arithmetic only,
 * apart from the entry from seconds. Years are counted from March inside the conversions, which
 * puts the leap day last and lets one formula give the month starts.
 */
#include "render/environment/sky/CivilTime.h"

#include <cmath>

namespace Vesk::Rendering::Environment {

namespace {
// Plain division truncates towards zero; rounding down puts -1 ms on day -1, 1969-12-31, instead
// of day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

std::int64_t CivilTime::DaysFromCivil(CivilDate date) {
    std::int64_t y = date.year - (date.month <= 2);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306, so doe is 135080 and 584388 + 135080
    // - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

CivilDate CivilTime::CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yoe + era * 400 + (month <= 2)), month, day};
}

CivilDate CivilTime::DateOf(std::int64_t ms) { return CivilFromDays(FloorDiv(ms, kMsPerDay)); }

std::int64_t CivilTime::TimeOfDayMs(std::int64_t ms) { return ms - FloorDiv(ms, kMsPerDay) * kMsPerDay; }

std::optional<std::int64_t> CivilTime::FromSeconds(double seconds) {
    if (!std::isfinite(seconds)) return std::nullopt;
    const double ms = std::round(seconds * 1000.0);
    const double lowest = double(Midnight({1, 1, 1}));
    const double highest = double(Midnight({10000, 1, 1}));
    // The range is checked while still a double, because converting a value too large for the
    // integer is undefined. The upper bound, midnight opening year 10000, is excluded.
    if (ms < lowest || ms >= highest) return std::nullopt;
    return std::int64_t(ms);
}

bool CivilTime::IsValidDate(CivilDate date) {
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    // A day past the month's end rolls over and fails the comparison: 2023-02-30 comes back as
    // 2023-03-02.
    return CivilFromDays(DaysFromCivil(date)) == date;
}

} // namespace Vesk::Rendering::Environment
