/*
 * Compares effect parameters and converts colours between floats and bytes. The colour and vector
 * comparisons build on the float one, and the colour conversion on ToByte.
 */
#include "framework/ui/effects/UIEffectMath.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace Takrel {

bool UIEffectMath::Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool UIEffectMath::Same(const Zemble::Color& a, const Zemble::Color& b) {
    // Catches equal infinities and matching NaNs, whose differences below would be NaN and never
    // count as the same.
    if (Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a)) return true;
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // One channel off by 0.000005 gives 2.5e-11 and is the same; off by 0.00002 gives 4e-10 and is
    // a change.
    return dr * dr + dg * dg + db * db + da * da < kSameEpsilon;
}

bool UIEffectMath::Same(const Zemble::Vector2& a, const Zemble::Vector2& b) {
    if (Same(a.x, b.x) && Same(a.y, b.y)) return true;
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < kSameEpsilon;
}

std::uint8_t UIEffectMath::ToByte(float value) {
    // Converting a NaN to an integer is undefined, so it is caught first.
    if (std::isnan(value)) return 0;
    return static_cast<std::uint8_t>(Zemble::Mathf::Round(Zemble::Mathf::Clamp01(value) * 255.0f));
}

Zemble::Color32 UIEffectMath::ToColor32(const Zemble::Color& color) {
    return Zemble::Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

Zemble::Color UIEffectMath::ToColor(const Zemble::Color32& color) {
    return Zemble::Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

} // namespace Takrel
