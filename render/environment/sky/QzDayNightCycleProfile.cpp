/*
 * Runs a clock in local time and points the sun from it. UpdateFromProfile gathers frame time
 * until the interval has passed, then AdvanceTimeOfDay moves and wraps the time of day, and
 * UpdateSuns converts it to UTC, has the solar record computed and turns the sun object.
 * PlaceSunAtFarPlane is a separate step that relies on the forward set there. The sun object comes
 * from the VolumLightSys singleton and may be absent.
 */
#include "render/environment/sky/QzDayNightCycleProfile.h"

#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "render/environment/sky/QzCalculateSunForward.h"
#include "render/environment/sky/QzSunObject.h"
#include "render/environment/sky/VolumLightSys.h"

namespace Vesk::Rendering::Environment {

namespace {
// Rounds to the nearest millisecond instead of truncating, so a float a little below a whole value
// does not lose one.
std::int64_t SecondsToMs(double seconds) { return std::int64_t(std::llround(seconds * 1000.0)); }
} // namespace

std::int64_t QzDayNightCycleProfile::DateTime() const {
    return CivilTime::Midnight({Year, Month, Day}) + SecondsToMs(TimeOfDayTimeSpan());
}

// Changes only the stored date and time; the sun stays put until the next UpdateSuns.
void QzDayNightCycleProfile::SetDateTime(std::int64_t localMs) {
    const CivilDate date = CivilTime::DateOf(localMs);
    Year = date.year;
    Month = date.month;
    Day = date.day;
    TimeOfDay = float(double(CivilTime::TimeOfDayMs(localMs)) / 1000.0);
}

void QzDayNightCycleProfile::UpdateFromProfile(bool advance, bool rollDate) {
    // Without a sun the tick returns before gathering time, so the clock stands still as well.
    QzSunObject* sun = VolumLightSys::Instance().sunObject.get();
    if (!sun) {
        Zemble::Debug::Log("UpdateFromProfile fail");
        return;
    }
    accumulatedTime += Zemble::Time::deltaTime();
    // With frames of 0.016 s and an interval of 0.03 the second frame passes at 0.032, and a Speed
    // of 10 moves the clock by 0.32 s.
    if (accumulatedTime > UpdateInterval) {
        AdvanceTimeOfDay(advance, rollDate);
        UpdateSuns(sun);
        // Must follow AdvanceTimeOfDay, which consumes the whole gathered time; setting it to 0
        // therefore loses no remainder.
        accumulatedTime = 0;
    }
}

// Expects TimeOfDay to be wrapped already, because it is added to the date. From 21 September,
// 86410 s wrapped to 10 gives the 22nd; unwrapped it would add a second day. An invalid date is
// left as it is.
void QzDayNightCycleProfile::MoveDate(int days) {
    const CivilDate date{Year, Month, Day};
    if (!CivilTime::IsValidDate(date)) return;
    const std::int64_t moved = CivilTime::Midnight(date) + std::int64_t(days) * CivilTime::kMsPerDay +
                               SecondsToMs(TimeOfDay);
    const CivilDate now = CivilTime::DateOf(moved);
    Year = now.year;
    Month = now.month;
    Day = now.day;
}

void QzDayNightCycleProfile::AdvanceTimeOfDay(bool advance, bool rollDate) {
    // Replaces the marker in the field itself, so this happens once and later changes of Longitude
    // do not alter the offset. A longitude of -111.891 gives -7.46 hours, truncated toward zero to
    // -7, or -25200 s.
    if (TimeZoneOffsetSeconds == kOffsetFromLongitude)
        TimeZoneOffsetSeconds = int(std::trunc(Longitude * 24.0 / 360.0)) * 3600;
    // Recorded even when the clock does not move, as the return below comes after it.
    prevDt = DateTime();
    if (!advance || !Zemble::Application::isPlaying()) return;

    const float speed = NightMultiplier == 1.0f ? NightSpeed : Speed;
    if (speed != 0) TimeOfDay += speed * accumulatedTime;
    const bool adjust = AdjustDateWhenDayEnds && rollDate;
    // One day at most is added or removed per call, so the result stays in range only for steps
    // shorter than a day.
    if (TimeOfDay < 0) {
        TimeOfDay += SecondsPerDay;
        if (adjust) MoveDate(-1);
    } else if (TimeOfDay >= SecondsPerDay) {
        TimeOfDay -= SecondsPerDay;
        if (adjust) MoveDate(1);
    }
    TimeOfDayTimespan = TimeOfDay;
}

void QzDayNightCycleProfile::UpdateSuns(QzSunObject* sun) {
    if (!sun) {
        Zemble::Debug::Log("UpdateSuns erro");
        return;
    }
    // Local time minus the offset is UTC: noon at -21600 gives 43200 + 21600 = 64800 s, or 18:00.
    // A sum beyond midnight runs into the next day by itself, since it is one millisecond count.
    SunData.UtcTime = CivilTime::Midnight({Year, Month, Day}) +
                      SecondsToMs(double(TimeOfDay) - double(TimeZoneOffsetSeconds));
    SunData.Latitude = Latitude;
    SunData.Longitude = Longitude;
    SunData.AxisTilt = AxisTilt;
    // SunData is both input and output: the fields set above go in, and LightDirection is read
    // from it next.
    QzCalculateSunForward::CalculateSunPosition(SunData, sun->RotateYDegrees);
    SetForward(sun, SunData.LightDirection);
}

void QzDayNightCycleProfile::SetForward(QzCelestialObject* object, const Zemble::Vector3& direction) {
    if (!object) return;
    if (direction.x == 0 && direction.y == 0 && direction.z == 0) return;
    object->transform()->SetForward(direction);
}

void QzDayNightCycleProfile::PlaceSunAtFarPlane(const Zemble::Camera* camera, const Zemble::Vector3& offset) {
    if (!camera) return;
    const float far = camera->farClipPlane;
    const Zemble::Vector3 p = camera->transform()->position();
    QzSunObject* sun = VolumLightSys::Instance().sunObject.get();
    if (!sun) return;
    Zemble::Transform* t = sun->transform();
    const Zemble::Vector3 f = t->forward();
    // For a far plane of 1000, k is 720, the scale 360 and the distance 648 - 360 = 288, so size
    // and distance both grow with the far plane.
    const float k = far * 0.72f;
    const float scale = k * 0.5f;
    const float dist = k * 0.9f - scale;
    // The sun's forward is the direction of its light, so stepping back along it puts the object
    // on the side the light comes from.
    t->SetPosition(p - f * dist - offset);
    t->SetLocalScale(Zemble::Vector3(scale, scale, scale));
}

} // namespace Vesk::Rendering::Environment

namespace Vesk::Rendering::Environment {
namespace {
using SO = Zemble::ScriptableObject;
// Loaded from bundles by this name; registered when this file is linked.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    // The strings are the names used for stored data, so changing one separates existing assets
    // from their member. SunData, prevDt, TimeOfDayTimespan and NightMultiplier are not listed and
    // start from their defaults.
    SO::RegisterType<QzDayNightCycleProfile>(
        "QzDayNightCycleProfile",
        {
         SO::MakeField("Speed", &QzDayNightCycleProfile::Speed),
         SO::MakeField("NightSpeed", &QzDayNightCycleProfile::NightSpeed),
         SO::MakeField("UpdateInterval", &QzDayNightCycleProfile::UpdateInterval),
         SO::MakeField("accumulatedTime", &QzDayNightCycleProfile::accumulatedTime),
         SO::MakeField("TimeOfDay", &QzDayNightCycleProfile::TimeOfDay),
         SO::MakeField("Year", &QzDayNightCycleProfile::Year),
         SO::MakeField("Month", &QzDayNightCycleProfile::Month),
         SO::MakeField("Day", &QzDayNightCycleProfile::Day),
         SO::MakeField("AdjustDateWhenDayEnds", &QzDayNightCycleProfile::AdjustDateWhenDayEnds),
         SO::MakeField("TimeZoneOffsetSeconds", &QzDayNightCycleProfile::TimeZoneOffsetSeconds),
         SO::MakeField("Latitude", &QzDayNightCycleProfile::Latitude),
         SO::MakeField("Longitude", &QzDayNightCycleProfile::Longitude),
         SO::MakeField("AxisTilt", &QzDayNightCycleProfile::AxisTilt)});
    return true;
}();
} // namespace
} // namespace Vesk::Rendering::Environment
