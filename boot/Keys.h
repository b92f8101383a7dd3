#pragma once
// The atmosphere's shader property names, read by the environment's atmosphere profile when
// it sets its global shader values.
class Keys {
public:
    static constexpr const char* RWintegralCPDensityLUT = "_RWintegralCPDensityLUT";
    static constexpr const char* IntegralCPDensityLUT = "_IntegralCPDensityLUT";
    static constexpr const char* AtmosphereHeight = "_AtmosphereHeight";
    static constexpr const char* PlanetRadius = "_PlanetRadius";
    static constexpr const char* DensityScaleHeight = "_DensityScaleHeight";
    static constexpr const char* ScatteringR = "_ScatteringR";
    static constexpr const char* ScatteringM = "_ScatteringM";
    static constexpr const char* ExtinctionR = "_ExtinctionR";
    static constexpr const char* ExtinctionM = "_ExtinctionM";
    static constexpr const char* MieG = "_MieG";
    static constexpr const char* SunIntensity = "_SunIntensity";
    static constexpr const char* SunMieG = "_SunMieG";
    static constexpr const char* MoonIntensity = "_MoonIntensity";
    static constexpr const char* MoonMieG = "_MoonMieG";
    static constexpr const char* LightFromOuterSpace = "_LightFromOuterSpace";
};
