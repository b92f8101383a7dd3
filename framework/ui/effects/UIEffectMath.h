#pragma once
// The value rules every UI effect shares: when a new parameter counts as a change, how a float
// colour becomes the bytes of a vertex, and ratios over an extent that may be zero wide.
#include <cstdint>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector2.h"

namespace Takrel {

class UIEffectMath {
public:
    // Below this sum of squared component differences two colours or vectors are the same.
    static constexpr float kSameEpsilon = 9.9999994e-11f;

    // Exact, except that a NaN matches a NaN (so a value always equals itself).
    static bool Same(float a, float b);
    static bool Same(const Zemble::Color& a, const Zemble::Color& b);
    static bool Same(const Zemble::Vector2& a, const Zemble::Vector2& b);
    static bool Same(bool a, bool b) { return a == b; }
    static bool Same(int a, int b) { return a == b; }
    template <class E>
    static bool Same(E a, E b) { return a == b; }

    // Clamped to 0..1, times 255, nearest whole number with halves to even; NaN gives 0.
    static std::uint8_t ToByte(float value);
    static Zemble::Color32 ToColor32(const Zemble::Color& color);
    static Zemble::Color ToColor(const Zemble::Color32& color);
    // The alpha an effect writes: the vertex's own alpha scaled by the new one (whole numbers,
    // remainder dropped) when the graphic's alpha is used, else the new alpha.
    static std::uint8_t Alpha(std::uint8_t vertexAlpha, std::uint8_t newAlpha, bool useGraphicAlpha) {
        return useGraphicAlpha ? static_cast<std::uint8_t>(vertexAlpha * newAlpha / 255) : newAlpha;
    }

    // numerator / extent, or 0 when the extent is 0 (a flat graphic has no gradient to run along).
    static float Ratio(float numerator, float extent) { return extent == 0.0f ? 0.0f : numerator / extent; }
};

} // namespace Takrel
