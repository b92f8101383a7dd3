#pragma once
// The small enumerations the pipeline's settings records use. Values are the serialised
// numbers, so they never change.
#include <cstdint>

namespace Vesk::Rendering::SRP {

enum class SRPQualityLevel : int32_t { Perfect = 0, Good = 1, Normal = 2, Low = 3 };

// The engine's maximum shader level of detail for each step.
enum class ShaderQuality : int32_t { Default = 300, Mid = 200, Low = 100 };

// Sample counts.
enum class MsaaQuality : int32_t { Disabled = 1, _2x = 2, _4x = 4, _8x = 8 };

// Percent of the full size.
enum class RtDimensionSize : int32_t {
    Full = 100,
    Percent90 = 90,
    Percent80 = 80,
    Percent70 = 70,
    Percent60 = 60,
    Percent50 = 50,
    Percent40 = 40,
    Percent30 = 30,
    Percent20 = 20,
    Percent10 = 10
};

// The engine's render-texture format numbers.
enum class ColorRtForamt : int32_t { DefaultHDR = 9, RGB111110Float = 22, ARGBHalf = 2, Default = 7, RGB565 = 4 };

enum class DepthBit : int32_t { DepthStencil32 = 32, DepthStencil24 = 24, Depth16 = 16 };

// 0 switches profiling off.
enum class ProfilingLevel : int32_t { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4 };

enum class ShadowCascadesOption : int32_t { NoCascades = 0, TwoCascades = 1, FourCascades = 2 };

// The bits of a renderer's rendering-layer mask that passes and features filter on.
enum class RenderingLayerMask : int32_t {
    None = 0,
    Everything = -1,
    Default = 1,
    Reflection = 2,
    ShadowCaster = 4,
    EarlyZ = 8,
    Distort = 16,
    DefaultLimitInPQ = 32,
    DefaultLimitInGQ = 64,
    DefaultLimitInNQ = 128,
    PlanarShadow = 32768,
    RoleOcclusion = 65536,
    UICastShadow = 131072,
    SceneObjShadow = 262144,
    MainRoleShadowCaster = 524288,
    SceneObj = 1048576,
    RoleReflection = 2097152,
    Outline = 4194304
};

constexpr RenderingLayerMask operator|(RenderingLayerMask a, RenderingLayerMask b) {
    return RenderingLayerMask(int32_t(a) | int32_t(b));
}
constexpr RenderingLayerMask operator&(RenderingLayerMask a, RenderingLayerMask b) {
    return RenderingLayerMask(int32_t(a) & int32_t(b));
}

} // namespace Vesk::Rendering::SRP
