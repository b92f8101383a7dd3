#pragma once
// The astronomical clock: a local date and time of day that advance at a chosen speed, a
// place on Earth, and the latest solar record computed from them.
#include <cstdint>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/math/Vector3.h"
#include "render/environment/sky/CivilTime.h"
#include "render/environment/sky/SunInfo.h"

namespace Zemble {
class Camera;
}

namespace Vesk::Rendering::Environment {

class QzCelestialObject;
class QzSunObject;

class QzDayNightCycleProfile : public Zemble::ScriptableObject {
public:
    static constexpr int SecondsPerDay = 86400;
    // Stands for an offset derived from the longitude.
    static constexpr int kOffsetFromLongitude = -1111;

    // Serialised.
    float Speed = 10.0f;
    float NightSpeed = 10.0f;
    float UpdateInterval = 0.03f;
    float accumulatedTime = 10.0f;  // 10 makes the first tick update at once
    float TimeOfDay = 43200.0f;
    int Year = 2000, Month = 9, Day = 21;
    bool AdjustDateWhenDayEnds = true;
    int TimeZoneOffsetSeconds = -21600;
    double Latitude = 40.7608;
    double Longitude = -111.891;
    float AxisTilt = 23.439f;

    SunInfo SunData;
    // Local date-time before the latest advance (milliseconds on the local calendar).
    std::int64_t prevDt = 0;
    double TimeOfDayTimespan = 0;  // seconds, refreshed at the end of every advance
    float NightMultiplier = 0;     // selects NightSpeed when exactly 1

    double TimeOfDayTimeSpan() const { return TimeOfDay; }
    void SetTimeOfDayTimeSpan(double seconds) { TimeOfDay = float(seconds); }
    // The local date-time of the clock, to the millisecond.
    std::int64_t DateTime() const;
    void SetDateTime(std::int64_t localMs);

    // The interval-gated tick. Without rollDate a wrap past midnight keeps the date (the sun
    // object's pinned hour must not move the calendar).
    void UpdateFromProfile(bool advance, bool rollDate = true);
    void AdvanceTimeOfDay(bool advance, bool rollDate = true);
    void UpdateSuns(QzSunObject* sun);
    // Leaves the forward alone for an exactly zero direction.
    static void SetForward(QzCelestialObject* object, const Zemble::Vector3& direction);
    void PlaceSunAtFarPlane(const Zemble::Camera* camera, const Zemble::Vector3& offset);

private:
    void MoveDate(int days);
};

} // namespace Vesk::Rendering::Environment
