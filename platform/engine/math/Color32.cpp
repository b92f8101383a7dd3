/*
 * Implements indexed access, text output and interpolation for the four-byte colour. LerpUnclamped
 * passes each channel through one helper that computes in float and narrows back to a byte, and
 * Lerp reaches the same helper with t already clamped.
 */
#include "platform/engine/math/Color32.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

[[noreturn]] void BadIndex(int index) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "Invalid Color32 index(%d)!", index);
    throw IndexOutOfRangeException(buf);
}

} // namespace

std::uint8_t Color32::operator[](int index) const {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: BadIndex(index);
    }
}

std::uint8_t& Color32::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: BadIndex(index);
    }
}

std::string Color32::ToString() const {
    char buf[64];
    // The bytes promote to int as variadic arguments, which is what %d expects.
    std::snprintf(buf, sizeof buf, "RGBA(%d, %d, %d, %d)", r, g, b, a);
    return buf;
}

namespace {

// Truncates like the engine's float-to-byte cast; values outside 0..255 (unclamped t) wrap as
// an int would.
std::uint8_t Channel(std::uint8_t a, std::uint8_t b, float t) {
    // b - a is computed as int, so it can be negative: 200 to 100 at t = 0.5 gives 150.
    float v = static_cast<float>(a) + static_cast<float>(b - a) * t;
    // Casting a float that int can't hold is undefined. Written as a negated range test, it also
    // catches NaN.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    // Keeps the low eight bits: 300 becomes 44.
    return static_cast<std::uint8_t>(static_cast<int>(v) & 0xFF);
}

} // namespace

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {Channel(x.r, y.r, t), Channel(x.g, y.g, t), Channel(x.b, y.b, t), Channel(x.a, y.a, t)};
}

std::ostream& operator<<(std::ostream& os, const Color32& value) { return os << value.ToString(); }

} // namespace Zemble
