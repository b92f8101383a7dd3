/*
 * Small colour operations that return a new colour, apart from the SetAlpha overload for vectors,
 * which changes its argument.
 */
#include "framework/core/ColorExtensions.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace Takrel {

using Zemble::Color;

std::vector<Color>& ColorExtensions::SetAlpha(std::vector<Color>& colors, float alpha) {
    for (Color& color : colors) color.a = alpha;
    return colors;
}

Color ColorExtensions::SetAlpha(const Color& color, float alpha) { return Color(color.r, color.g, color.b, alpha); }

namespace {
float ClampChannel(float v) {
    // Handled first because NaN fails every ordered comparison, so a clamp made of comparisons
    // could pass it through.
    if (std::isnan(v)) return 0.0f;
    if (std::isinf(v)) return v > 0 ? 1.0f : 0.0f;
    return Zemble::Mathf::Clamp01(v);
}
} // namespace

Color ColorExtensions::Clamp(const Color& color) {
    return Color(ClampChannel(color.r), ClampChannel(color.g), ClampChannel(color.b), ClampChannel(color.a));
}

// The weights add up to 1: white gives 1 and pure green 0.59. Alpha plays no part, and channels
// are not clamped.
float ColorExtensions::Luminance(const Color& color) { return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b; }

Color ColorExtensions::LerpRGB(const Color& a, const Color& b, float t) {
    t = Zemble::Mathf::Clamp01(t);
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a);
}

} // namespace Takrel
