/*
 * Maps C++ names to the shader property names that the sky code writes by. The strings are the
 * link to the shaders: renaming a member is harmless, while changing a string sends the value to
 * another property. Being inline statics, the ids exist once for the whole program, however many
 * files include them.
 */
#pragma once
// Shader property ids of the fog, directional-light and blend values, resolved once.
#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::Environment {

struct QzShaderIDs {
    using Id = Zemble::PropertyId;
    static inline const Id SrcBlendMode{"_SrcBlendMode"};
    static inline const Id DstBlendMode{"_DstBlendMode"};
    static inline const Id MainTex3{"_MainTex3"};
    static inline const Id MainTex4{"_MainTex4"};
    static inline const Id TemporaryDepthTexture{"_WeatherMakerTemporaryDepthTexture"};
    static inline const Id FogColor{"_WeatherMakerFogColor"};
    static inline const Id FogStartDepth{"_WeatherMakerFogStartDepth"};
    static inline const Id FogEndDepth{"_WeatherMakerFogEndDepth"};
    // QzFogProfile writes a tenth of its computed density here for ordinary ranges.
    static inline const Id FogLinearFogFactor{"_WeatherMakerFogLinearFogFactor"};
    static inline const Id FogFactorMax{"_WeatherMakerFogFactorMax"};
    static inline const Id FogFactorMultiplier{"_WeatherMakerFogFactorMultiplier"};
    static inline const Id FogLightAbsorption{"_WeatherMakerFogLightAbsorption"};
    static inline const Id FogDensity{"_WeatherMakerFogDensity"};
    static inline const Id FogCloudShadowStrength{"_WeatherMakerFogCloudShadowStrength"};
    // Receives the profile's scatter reduction, between 0.15 and 1, not a density.
    static inline const Id FogDensityScatter{"_WeatherMakerFogDensityScatter"};
    // Packed as spread per sample, sample count, brightness, and one over the sample count.
    static inline const Id FogSunShaftsParam1{"_WeatherMakerFogSunShaftsParam1"};
    // Packed as step multiplier, decay, dither and an unused 0.
    static inline const Id FogSunShaftsParam2{"_WeatherMakerFogSunShaftsParam2"};
    static inline const Id FogSunShaftsTintColor{"_WeatherMakerFogSunShaftsTintColor"};
    static inline const Id DirLightColor{"_WeatherMakerDirLightColor"};
    static inline const Id DirLightViewportPosition{"_WeatherMakerDirLightViewportPosition"};
    static inline const Id DirLightVar1{"_WeatherMakerDirLightVar1"};
    static inline const Id DirLightPosition{"_WeatherMakerDirLightPosition"};
    static inline const Id DirLightPower{"_WeatherMakerDirLightPower"};
    static inline const Id CloudGlobalShadow{"_WeatherMakerCloudGlobalShadow"};
    static inline const Id CloudGlobalShadow2{"_WeatherMakerCloudGlobalShadow2"};
    // Written by QzVolumLightObject::UpdateShader, separately from the fog profile's values.
    static inline const Id FogDirectionalLightScatterIntensity{"_WeatherMakerFogDirectionalLightScatterIntensity"};
    static inline const Id Time{"_WeatherMakerTime"};
};

} // namespace Vesk::Rendering::Environment
