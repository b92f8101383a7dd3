/*
 * Gives indexed access, text and unclamped interpolation for a colour of four byte channels.
 * Indexes 0 to 3 mean r, g, b and a, and others throw.
 */
#include "platform/engine/Color32.h"

#include "platform/engine/Errors.h"

namespace Zemble {

std::uint8_t Color32::operator[](int index) const {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw IndexOutOfRangeException("Invalid Color32 index(" + std::to_string(index) + ")!");
    }
}

std::uint8_t& Color32::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw IndexOutOfRangeException("Invalid Color32 index(" + std::to_string(index) + ")!");
    }
}

std::string Color32::ToString() const {
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " + std::to_string(a) + ")";
}

namespace {

// Truncates like the engine's float-to-byte cast; values outside 0..255 (unclamped t) wrap as
// an int would.
std::uint8_t Channel(std::uint8_t a, std::uint8_t b, float t) {
    // The difference is computed as int, so it can be negative: 200 to 100 at t 0.5 gives 150.
    float v = static_cast<float>(a) + static_cast<float>(b - a) * t;
    // Casting a float outside the int range is undefined, so such values give 0; the negated test
    // catches NaN as well.
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    // From 0 to 255 at t 2, v is 510, which wraps to 254.
    return static_cast<std::uint8_t>(static_cast<int>(v) & 0xFF);
}

} // namespace

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {Channel(x.r, y.r, t), Channel(x.g, y.g, t), Channel(x.b, y.b, t), Channel(x.a, y.a, t)};
}

} // namespace Zemble
