/*
 * Gathers the shader property ids, keywords, time units and per-frame limits that the day-night
 * code shares.
 */
#pragma once
// Shader names and numbers of the simple day-night cycle, resolved once on first use.
#include <string>

namespace Vesk::Rendering::SimpleDayNight {

class SimpleDayNightConstantsBuffer {
public:
    static int SecondaryLightmap();
    static int LightMapWeight();
    static int SunColor();
    static int SunColorStrength();
    static int EnableDayNight();
    static int SrcBlend();
    static int DstBlend();
    static int MainColor();
    static int GrassColor1();
    static int GrassColor2();
    static inline const std::string TransitionKeyword = "SECONDARY_LIGHTMAP_ON";
    static inline const std::string NightKeyword = "NIGHT_LIGHTMAP_ONLY";

    // GetRealTimeSeconds subtracts one hour and one minute built from these two, 3660 seconds in
    // total.
    static constexpr int SecondsPerMinute = 60;
    static constexpr int SecondsPerHour = 60 * 60;
    // Upper limit of day-sky renderers changed in one unforced update; a sky of 12 takes three
    // updates to cover.
    static constexpr int DaySkyRenderersPerFrame = 5;
    static constexpr int NightSkyRenderersPerFrame = 5;
};

} // namespace Vesk::Rendering::SimpleDayNight
