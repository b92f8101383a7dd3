#pragma once
// One solar computation: its inputs (moment and place) and what came out. Angles in radians
// unless said otherwise; the four times are UTC times of day in seconds.
#include <cstdint>

#include "platform/engine/math/Vector3.h"

namespace Vesk::Rendering::Environment {

struct SunInfo {
    std::int64_t UtcTime = 0;  // milliseconds since 1970-01-01 00:00 UTC
    double Latitude = 0, Longitude = 0, AxisTilt = 0;  // degrees
    Zemble::Vector3 SunVector;       // towards the sun, after the Y rotation
    Zemble::Vector3 LightDirection;  // the way the sunlight travels
    double DawnTime = 0, SunriseTime = 0, SunsetTime = 0, DuskTime = 0;
    double DaysSinceJ2000 = 0;
    double Declination = 0, RightAscension = 0, Azimuth = 0, Altitude = 0;
    double MeanAnomaly = 0, EclipticLongitude = 0, HourAngle = 0;
};

} // namespace Vesk::Rendering::Environment
