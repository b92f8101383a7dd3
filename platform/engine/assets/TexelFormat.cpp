/*
 * Converts single texels between their encoded bytes and four floats, and repeats an encoded texel
 * over a run of memory. Load and Store switch over the same layouts and must agree on byte order
 * and bit positions, while BytesPerTexel gives the stride callers step by. The packed float
 * layouts go through the half and small float conversions, which work on the bits of an IEEE
 * single. Nothing here keeps state.
 */
#include "platform/engine/assets/TexelFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace Zemble {

namespace {

// NaN is replaced first, because clamp would let it through and lround has no defined result for
// it. Rounding is to nearest: 0.5 gives 127.5, stored as 128.
uint8_t Unorm8(float v) { return uint8_t(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 255.0f)); }
uint16_t Unorm16(float v) { return uint16_t(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * 65535.0f)); }
// The result never exceeds the field, so callers can shift and OR it without masking: with 5 bits
// the maximum is 31, and 0.5 gives 15.5, stored as 16.
uint32_t UnormBits(float v, int bits) {
    float max = float((1u << bits) - 1);
    return uint32_t(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f) * max));
}

// Copying the bytes allows texel addresses that are not aligned for T, which a pointer cast would
// not. Values are in the machine's own byte order.
template <class T>
T Read(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}
template <class T>
void Write(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof(T));
}

} // namespace

size_t TexelFormat::BytesPerTexel(TexelLayout layout) {
    switch (layout) {
    case TexelLayout::Alpha8:
    case TexelLayout::R8: return 1;
    case TexelLayout::RGB8: return 3;
    case TexelLayout::RGBA8:
    case TexelLayout::ARGB8: return 4;
    case TexelLayout::RGB565:
    case TexelLayout::R16:
    case TexelLayout::RHalf: return 2;
    case TexelLayout::RGHalf: return 4;
    case TexelLayout::RGBAHalf: return 8;
    case TexelLayout::RFloat: return 4;
    case TexelLayout::RGFloat: return 8;
    case TexelLayout::RGBAFloat: return 16;
    case TexelLayout::RG11B10Float: return 4;
    case TexelLayout::DepthStencil: return 8;
    }
    return 4;
}

bool TexelFormat::IsFloat(TexelLayout layout) {
    switch (layout) {
    case TexelLayout::RHalf:
    case TexelLayout::RGHalf:
    case TexelLayout::RGBAHalf:
    case TexelLayout::RFloat:
    case TexelLayout::RGFloat:
    case TexelLayout::RGBAFloat:
    case TexelLayout::RG11B10Float:
    case TexelLayout::DepthStencil: return true;
    default: return false;
    }
}

// Colour channels a layout lacks load as 0 and a missing alpha as 1, except that Alpha8 loads as
// white. The helpers h and f take a channel index, not a byte offset: h(1) reads bytes 2 and 3,
// f(1) bytes 4 to 7.
Color TexelFormat::Load(TexelLayout layout, const uint8_t* p) {
    auto n = [](uint8_t b) { return b / 255.0f; };
    auto h = [p](int i) { return HalfToFloat(Read<uint16_t>(p + 2 * i)); };
    auto f = [p](int i) { return Read<float>(p + 4 * i); };
    switch (layout) {
    case TexelLayout::Alpha8: return Color(1, 1, 1, n(p[0]));
    case TexelLayout::R8: return Color(n(p[0]), 0, 0, 1);
    case TexelLayout::RGB8: return Color(n(p[0]), n(p[1]), n(p[2]), 1);
    case TexelLayout::RGBA8: return Color(n(p[0]), n(p[1]), n(p[2]), n(p[3]));
    case TexelLayout::ARGB8: return Color(n(p[1]), n(p[2]), n(p[3]), n(p[0]));
    case TexelLayout::RGB565: {
        uint16_t v = Read<uint16_t>(p);
        // Red is the top five bits, green the middle six, blue the low five: 0xF800 gives 31, 0, 0
        // and loads as pure red.
        return Color(float(v >> 11) / 31.0f, float((v >> 5) & 63) / 63.0f, float(v & 31) / 31.0f, 1);
    }
    case TexelLayout::R16: return Color(Read<uint16_t>(p) / 65535.0f, 0, 0, 1);
    case TexelLayout::RHalf: return Color(h(0), 0, 0, 1);
    case TexelLayout::RGHalf: return Color(h(0), h(1), 0, 1);
    case TexelLayout::RGBAHalf: return Color(h(0), h(1), h(2), h(3));
    case TexelLayout::RFloat: return Color(f(0), 0, 0, 1);
    case TexelLayout::RGFloat: return Color(f(0), f(1), 0, 1);
    case TexelLayout::RGBAFloat: return Color(f(0), f(1), f(2), f(3));
    case TexelLayout::RG11B10Float: {
        uint32_t v = Read<uint32_t>(p);
        // Red sits in bits 0 to 10, green in 11 to 21 and blue in 22 to 31, so the last shift
        // needs no mask.
        return Color(SmallFloatToFloat(v & 0x7FF, 6), SmallFloatToFloat((v >> 11) & 0x7FF, 6), SmallFloatToFloat(v >> 22, 5), 1);
    }
    case TexelLayout::DepthStencil: return Color(f(0), float(p[4]), 0, 1);
    }
    return Color();
}

void TexelFormat::Store(TexelLayout layout, uint8_t* p, const Color& c) {
    auto h = [p](int i, float v) { Write<uint16_t>(p + 2 * i, FloatToHalf(v)); };
    auto f = [p](int i, float v) { Write<float>(p + 4 * i, v); };
    switch (layout) {
    case TexelLayout::Alpha8: p[0] = Unorm8(c.a); return;
    case TexelLayout::R8: p[0] = Unorm8(c.r); return;
    case TexelLayout::RGB8: p[0] = Unorm8(c.r), p[1] = Unorm8(c.g), p[2] = Unorm8(c.b); return;
    case TexelLayout::RGBA8: p[0] = Unorm8(c.r), p[1] = Unorm8(c.g), p[2] = Unorm8(c.b), p[3] = Unorm8(c.a); return;
    case TexelLayout::ARGB8: p[0] = Unorm8(c.a), p[1] = Unorm8(c.r), p[2] = Unorm8(c.g), p[3] = Unorm8(c.b); return;
    case TexelLayout::RGB565:
        Write<uint16_t>(p, uint16_t((UnormBits(c.r, 5) << 11) | (UnormBits(c.g, 6) << 5) | UnormBits(c.b, 5)));
        return;
    case TexelLayout::R16: Write<uint16_t>(p, Unorm16(c.r)); return;
    case TexelLayout::RHalf: h(0, c.r); return;
    case TexelLayout::RGHalf: h(0, c.r), h(1, c.g); return;
    case TexelLayout::RGBAHalf: h(0, c.r), h(1, c.g), h(2, c.b), h(3, c.a); return;
    case TexelLayout::RFloat: f(0, c.r); return;
    case TexelLayout::RGFloat: f(0, c.r), f(1, c.g); return;
    case TexelLayout::RGBAFloat: f(0, c.r), f(1, c.g), f(2, c.b), f(3, c.a); return;
    case TexelLayout::RG11B10Float:
        Write<uint32_t>(p, FloatToSmallFloat(c.r, 6) | (FloatToSmallFloat(c.g, 6) << 11) | (FloatToSmallFloat(c.b, 5) << 22));
        return;
    case TexelLayout::DepthStencil: {
        f(0, c.r);
        // Stencil is a whole number rather than a 0..1 fraction, so it is clamped to the byte
        // range and rounded: 2.6 is stored as 3.
        float s = std::isnan(c.g) ? 0.0f : std::clamp(c.g, 0.0f, 255.0f);
        p[4] = uint8_t(std::lround(s));
        // Clearing the unused bytes makes the encoding depend on the value alone, not on what the
        // memory held before.
        p[5] = p[6] = p[7] = 0;
        return;
    }
    }
}

// Each pass copies the part already written, so source and target never overlap. With 4-byte
// texels and a count of 5, done goes 4, 8, 16, 20; the last copy is cut to the 4 bytes remaining.
void TexelFormat::Fill(uint8_t* out, const uint8_t* texel, size_t texelBytes, size_t count) {
    if (count == 0) return;
    std::memcpy(out, texel, texelBytes);
    size_t done = texelBytes, total = texelBytes * count;
    while (done < total) {
        size_t n = std::min(done, total - done);
        std::memcpy(out + done, out, n);
        done += n;
    }
}

uint16_t TexelFormat::FloatToHalf(float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    uint32_t sign = (bits >> 16) & 0x8000;
    uint32_t exponent = (bits >> 23) & 0xFF;
    uint32_t mantissa = bits & 0x7FFFFF;
    // A NaN's payload is replaced by one set mantissa bit, so that shifting cannot leave it zero
    // and turn the NaN into infinity.
    if (exponent == 0xFF) return uint16_t(sign | 0x7C00 | (mantissa ? 0x200 : 0));  // inf or nan
    // Moves the exponent from the single's bias of 127 to the half's 15: 1.0 has 127, giving e =
    // 15 and the half 0x3C00.
    int e = int(exponent) - 127 + 15;
    if (e >= 31) return uint16_t(sign | 0x7C00);  // overflow: infinity
    if (e <= 0) {
        // Subnormal half (or zero): shift the mantissa with its implicit bit, round to nearest even.
        if (e < -10) return uint16_t(sign);
        mantissa |= 0x800000;
        // The shift runs from 14 at e = 0 to 24 at e = -10. For 2^-24, e is -9 and the shift 23,
        // leaving 1, the smallest subnormal. 2^-25 is an exact tie and rounds to the even value,
        // 0.
        int shift = 14 - e;
        uint32_t half = mantissa >> shift;
        uint32_t rest = mantissa & ((1u << shift) - 1);
        uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (half & 1))) ++half;
        return uint16_t(sign | half);
    }
    uint32_t half = (uint32_t(e) << 10) | (mantissa >> 13);
    uint32_t rest = mantissa & 0x1FFF;
    // 65520 is a tie above the odd 0x7BFF, so it rounds up to 0x7C00, infinity.
    if (rest > 0x1000 || (rest == 0x1000 && (half & 1))) ++half;  // may carry into the exponent, which is right
    return uint16_t(sign | half);
}

float TexelFormat::HalfToFloat(uint16_t h) {
    uint32_t sign = uint32_t(h & 0x8000) << 16;
    uint32_t exponent = (h >> 10) & 0x1F;
    uint32_t mantissa = h & 0x3FF;
    if (exponent == 0) {
        // Subnormals have no implicit leading bit, so the value is the mantissa times 2^-24.
        // Negating afterwards keeps negative zero.
        float v = std::ldexp(float(mantissa), -24);
        return sign ? -v : v;
    }
    // The mantissa is carried over, so zero stays infinity and anything else stays NaN.
    if (exponent == 31) return std::bit_cast<float>(sign | 0x7F800000 | (mantissa << 13));
    return std::bit_cast<float>(sign | ((exponent - 15 + 127) << 23) | (mantissa << 13));
}

// Same scheme as FloatToHalf without a sign, dropping 17 mantissa bits for the 11-bit form and 18
// for the 10-bit one. 1.0 becomes 15 << 6 = 0x3C0 or 15 << 5 = 0x1E0.
uint32_t TexelFormat::FloatToSmallFloat(float value, int mantissaBits) {
    uint32_t maxExponent = 31;
    if (std::isnan(value)) return (maxExponent << mantissaBits) | 1;
    if (value <= 0.0f) return 0;  // no sign bit: negatives clamp to zero
    uint32_t bits = std::bit_cast<uint32_t>(value);
    int e = int((bits >> 23) & 0xFF) - 127 + 15;
    uint32_t mantissa = bits & 0x7FFFFF;
    int drop = 23 - mantissaBits;
    if (std::isinf(value) || e >= 31) return maxExponent << mantissaBits;
    if (e <= 0) {
        // Below this the value is less than half the smallest subnormal, so it rounds to zero. The
        // limit also keeps the shift at 24 or less.
        if (e < -mantissaBits) return 0;
        mantissa |= 0x800000;
        int shift = drop + 1 - e;
        uint32_t small = mantissa >> shift;
        uint32_t rest = mantissa & ((1u << shift) - 1);
        uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (small & 1))) ++small;
        return small;
    }
    uint32_t small = (uint32_t(e) << mantissaBits) | (mantissa >> drop);
    uint32_t rest = mantissa & ((1u << drop) - 1);
    uint32_t halfway = 1u << (drop - 1);
    if (rest > halfway || (rest == halfway && (small & 1))) ++small;
    return small;  // a carry into exponent 31 reads as infinity, as it should
}

// The exponent is not masked, so bits must hold nothing above it; Load isolates each field first.
// With 6 mantissa bits, 0x3C0 gives exponent 15 and mantissa 0, which is 1.0, and the pattern 1
// gives 2^-20.
float TexelFormat::SmallFloatToFloat(uint32_t bits, int mantissaBits) {
    uint32_t exponent = bits >> mantissaBits;
    uint32_t mantissa = bits & ((1u << mantissaBits) - 1);
    if (exponent == 0) return std::ldexp(float(mantissa), -14 - mantissaBits);
    if (exponent == 31) return mantissa ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    return std::ldexp(1.0f + float(mantissa) / float(1u << mantissaBits), int(exponent) - 15);
}

} // namespace Zemble
