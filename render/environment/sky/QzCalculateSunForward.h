#pragma once
// The sun's place in the sky for a moment and a place on Earth, with the day's twilight,
// sunrise and sunset times.
#include "render/environment/sky/SunInfo.h"

namespace Vesk::Rendering::Environment {

class QzCalculateSunForward {
public:
    // Fills the record from its UtcTime, Latitude, Longitude and AxisTilt; the sun vector is
    // turned by yRotationDegrees about the world up axis. Where the sun never reaches a
    // twilight altitude (polar day or night) that time and the ones after it keep their values.
    static void CalculateSunPosition(SunInfo& info, float yRotationDegrees);
    // Rounds halves to the even neighbour.
    static double RoundHalfEven(double value);
};

} // namespace Vesk::Rendering::Environment
