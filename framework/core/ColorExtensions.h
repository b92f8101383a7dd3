#pragma once
// Colour helpers (four floats r, g, b, a).
#include <vector>

#include "platform/engine/math/Color.h"

namespace Takrel {

class ColorExtensions {
public:
    // Sets the alpha of every element in place and returns the same array.
    static std::vector<Zemble::Color>& SetAlpha(std::vector<Zemble::Color>& colors, float alpha);
    static Zemble::Color SetAlpha(const Zemble::Color& color, float alpha);
    // Each channel to 0..1: NaN and negative infinity give 0, positive infinity 1.
    static Zemble::Color Clamp(const Zemble::Color& color);
    static float Luminance(const Zemble::Color& color);
    // r, g and b from a towards b with t clamped to 0..1; a's alpha is kept.
    static Zemble::Color LerpRGB(const Zemble::Color& a, const Zemble::Color& b, float t);
};

} // namespace Takrel
