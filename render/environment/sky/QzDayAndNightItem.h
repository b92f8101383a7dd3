#pragma once
namespace Vesk::Rendering::Environment {

// Light-map hours of one day-night setting; kept with its family, read by nothing yet.
struct QzDayAndNightItem {
    float lightMapStartHour = 18;
    float lightMapEndHour = 6;
    float appearLightMapTime = 2;
    float disappearLightMapTime = 2;
    float lightMapMaxIntensity = 1;
    float lightMapIntensity = 0;
    float startLMHours() const { return lightMapStartHour; }
    float endLMHours() const { return lightMapEndHour - disappearLightMapTime; }
};


} // namespace Vesk::Rendering::Environment
