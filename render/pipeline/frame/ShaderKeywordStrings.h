/*
 * Keeps the keyword names as compile-time C strings; each must match the shaders' spelling
 * exactly, because a wrong letter still compiles and simply names a different keyword.
 */
#pragma once
// The global shader keywords the pipeline switches.
namespace Vesk::Rendering::SRP {

struct ShaderKeywordStrings {
    static constexpr const char* MainLightShadows = "_MAIN_LIGHT_SHADOWS";
    static constexpr const char* MainLightShadowCascades = "_MAIN_LIGHT_SHADOWS_CASCADE";
    static constexpr const char* SoftShadows = "_SHADOWS_SOFT";
    static constexpr const char* AdditionalLights = "_ADDITIONAL_LIGHTS";
    static constexpr const char* MixedLightingSubtractive = "_MIXED_LIGHTING_SUBTRACTIVE";
    static constexpr const char* LinearToSRGBConversion = "_LINEAR_TO_SRGB_CONVERSION";
};

} // namespace Vesk::Rendering::SRP
