/*
 * Works out the sun's direction for one moment, then the rise, set and twilight times of the day
 * around it. The first half turns time into orbital angles, then into declination and right
 * ascension, and finally into azimuth and altitude for the place. The second half reuses those
 * angles to find solar noon and steps away from it by hour angles.
 */
#include "render/environment/sky/QzCalculateSunForward.h"

#include <cmath>

#include "platform/engine/math/Quaternion.h"
#include "render/environment/sky/CivilTime.h"

namespace Vesk::Rendering::Environment {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
} // namespace

// nearbyint follows the current floating-point rounding mode; the default one gives 2.5 to 2 and
// 3.5 to 4.
double QzCalculateSunForward::RoundHalfEven(double value) { return std::nearbyint(value); }

void QzCalculateSunForward::CalculateSunPosition(SunInfo& info, float yRotationDegrees) {
    // UtcTime is in milliseconds since 1970, and d counts days from noon on 1 January 2000:
    // 946728000000 ms is 10957.5 days, so d is 0.
    const double d = double(info.UtcTime) / 86'400'000.0 - 10957.5;
    const double M = kRad * (357.5291 + 0.98560028 * d);
    const double L = M + kRad * (1.9148 * std::sin(M) + 0.02 * std::sin(2 * M) + 0.0003 * std::sin(3 * M)) +
                     kRad * 102.9372 + kPi;
    const double e = kRad * info.AxisTilt;
    // The sun's ecliptic latitude is taken as zero, which drops the b terms from the two formulas
    // below.
    const double b = 0;
    const double dec = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(L));
    const double ra = std::atan2(std::sin(L) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(L));
    // Longitude counted positive to the west, hence the sign.
    const double lw = -kRad * info.Longitude;
    const double phi = kRad * info.Latitude;
    const double H = kRad * (280.16 + 360.9856235 * d) - lw - ra;
    // Azimuth is measured from south and grows towards west, so before the turn below +z points
    // south and +x west.
    const double az = std::atan2(std::sin(H), std::cos(H) * std::sin(phi) - std::tan(dec) * std::cos(phi));
    const double alt = std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(H));

    Zemble::Vector3 v(float(std::sin(az) * std::cos(alt)), float(std::sin(alt)), float(std::cos(az) * std::cos(alt)));
    v = Zemble::Quaternion::Euler(0, yRotationDegrees, 0) * v;
    info.SunVector = v;
    info.LightDirection = -v;
    info.DaysSinceJ2000 = d;
    info.Declination = dec;
    info.RightAscension = ra;
    info.Azimuth = az;
    info.Altitude = alt;
    info.MeanAnomaly = M;
    info.EclipticLongitude = L;
    info.HourAngle = H;

    const double n = RoundHalfEven(d - 0.0009 - lw / (2 * kPi));
    // Julian date at which the sun stands at hour angle w: 0 gives solar noon, a positive angle a
    // time after it.
    auto transit = [&](double w) {
        return 2451545 + (0.0009 + (w + lw) / (2 * kPi) + n) + 0.0053 * std::sin(M) - 0.0069 * std::sin(2 * L);
    };
    // When the sun never reaches altitude h, the acos argument leaves -1..1 and the result is NaN,
    // which carries through into the dates built from it.
    auto hourAngle = [&](double h) {
        return std::acos((std::sin(h) - std::sin(phi) * std::sin(dec)) / (std::cos(phi) * std::cos(dec)));
    };
    const double jn = transit(0);
    const double js1 = transit(hourAngle(-0.8 * kRad));
    const double js2 = transit(hourAngle(-10 * kRad));
    // Morning times mirror the evening ones about noon: a sunset 0.25 days after jn puts sunrise
    // 0.25 days before it.
    const double jr1 = jn - (js1 - jn);
    const double jr2 = jn - (js2 - jn);

    // In this order; the first date with no value ends the conversions.
    struct Target { double julian; double* into; };
    const Target targets[] = {{jr2, &info.DawnTime}, {js2, &info.DuskTime}, {jr1, &info.SunriseTime}, {js1, &info.SunsetTime}};
    for (const Target& target : targets) {
        // 2440587.5 is the Julian date of the start of 1970, so this converts days to Unix
        // seconds.
        const auto moment = CivilTime::FromSeconds((target.julian - 2440587.5) * 86400.0);
        if (!moment) break;
        *target.into = double(CivilTime::TimeOfDayMs(*moment)) / 1000.0;
    }
}

} // namespace Vesk::Rendering::Environment
