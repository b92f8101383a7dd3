#pragma once
// The engine's render-texture formats, by the engine's numbers. Shared by the device facts
// (which formats the device can render to) and the render textures themselves.
namespace Zemble {

enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    ARGB2101010 = 8,
    DefaultHDR = 9,
    ARGB64 = 10,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
    ARGBInt = 17,
    RGInt = 18,
    RInt = 19,
    BGRA32 = 20,
    RGB111110Float = 22,
    RG32 = 23,
    RGBAUShort = 24,
    RG16 = 25,
    R16 = 28,
};

// Whether the value is one of the formats above (numbers from outside, such as scripts or
// settings records, may be anything).
constexpr bool IsKnownRenderTextureFormat(RenderTextureFormat format) {
    int value = static_cast<int>(format);
    return (value >= 0 && value <= 20) || (value >= 22 && value <= 25) || value == 28;
}

} // namespace Zemble
