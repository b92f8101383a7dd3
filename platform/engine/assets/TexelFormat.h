#pragma once
// How texels are laid out in a texture's CPU memory, and the one accessor that loads and
// stores any layout as four floats. Textures and render textures of every format store
// through it, so copies between formats convert texel by texel.
#include <cstddef>
#include <cstdint>

#include "platform/engine/math/Color.h"

namespace Zemble {

enum class TexelLayout {
    Alpha8,        // a; loads as (1, 1, 1, a)
    R8,            // r; loads as (r, 0, 0, 1)
    RGB8,
    RGBA8,
    ARGB8,         // bytes a, r, g, b
    RGB565,
    R16,           // 16-bit unsigned normalised
    RHalf,
    RGHalf,
    RGBAHalf,
    RFloat,
    RGFloat,
    RGBAFloat,
    RG11B10Float,  // packed unsigned floats: 11-bit r and g, 10-bit b; alpha loads as 1
    DepthStencil,  // 32-bit float depth in r, 8-bit stencil in g (0..255), 3 bytes unused
};

class TexelFormat {
public:
    static size_t BytesPerTexel(TexelLayout layout);
    static bool IsFloat(TexelLayout layout);
    static Color Load(TexelLayout layout, const uint8_t* texel);
    // Clamps to what the layout can hold (0..1 for normalised, >= 0 for 11-11-10).
    static void Store(TexelLayout layout, uint8_t* texel, const Color& value);

    // Repeats one encoded texel over `count` texels at `out` (doubling copies).
    static void Fill(uint8_t* out, const uint8_t* texel, size_t texelBytes, size_t count);

    static uint16_t FloatToHalf(float value);
    static float HalfToFloat(uint16_t half);
    // Unsigned small floats: 5 exponent bits with 6 (11-bit) or 5 (10-bit) mantissa bits.
    static uint32_t FloatToSmallFloat(float value, int mantissaBits);
    static float SmallFloatToFloat(uint32_t bits, int mantissaBits);
};

} // namespace Zemble
