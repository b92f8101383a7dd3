#pragma once
// RGBA colour of four bytes.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Color.h"

namespace Zemble {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, scaled by 255 and rounded (half to even).
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    std::uint8_t operator[](int index) const;
    std::uint8_t& operator[](int index);
    // "RGBA(255, 0, 0, 255)".
    std::string ToString() const;

    // Channels interpolate and truncate toward zero.
    static Color32 Lerp(const Color32& a, const Color32& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);

    friend constexpr bool operator==(const Color32& x, const Color32& y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

private:
    static std::uint8_t ToByte(float f) { return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(f) * 255.0f)); }
};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Color32& value);

} // namespace Zemble
