/*
 * A small value type for colours that also converts implicitly to and from Vector4, with r, g, b,
 * a mapped to x, y, z, w. Arithmetic works on all four channels, alpha included, and doesn't
 * clamp, so results can leave 0..1. Equality goes through the Vector4 conversion, and the named
 * colours are defined below the class, once the type is complete.
 */
#pragma once
// Linear-float RGBA colour, components nominally 0..1 (HDR values may exceed 1).
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

struct Color {
    // The defaults make a default-constructed Color transparent black, equal in value to clear and
    // not to black, whose alpha is 1.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    constexpr Color() = default;
    // Leaving out alpha gives an opaque colour, which HSVToRGB relies on for its three-value
    // results.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // Declared const here because Color is still incomplete inside its own body; the definitions
    // after the class make them constexpr. Being inline, they can sit in a header that several
    // source files include.
    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    // Index 0 to 3 selects r, g, b, a; other values throw IndexOutOfRangeException.
    float operator[](int index) const;
    float& operator[](int index);

    // 0.299 r + 0.587 g + 0.114 b.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // The colour with r, g, b taken from gamma (sRGB) to linear space, or back; alpha unchanged.
    Color linear() const;
    Color gamma() const;
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // "RGBA(1.000, 0.000, 0.000, 1.000)".
    std::string ToString(int decimals = 3) const;

    // Clamping t keeps the result between a and b, with the end colours at t = 0 and t = 1.
    static Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates: a channel going from 0.2 to 0.6 reaches 1.0 at t = 2.
    static Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Hue, saturation and value, each in 0..1.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Alpha is 1; without hdr the result is clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Alpha is added too: red + green has alpha 2, not 1.
    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Multiplies channel by channel, so white leaves the other colour unchanged and clear turns it
    // into all zeros.
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    // Approximate, as Vector4 ==.
    friend bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
    // Defined through == so that both share one tolerance.
    friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Not the sum of red and green: its green is below 1 and its blue slightly above 0.
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Color& value);

} // namespace Zemble
