/*
 * Implements indexed channel access, colour space conversion, text output and the conversions
 * between RGB and hue, saturation and value. RGBToHSV picks the dominant channel and hands the
 * arithmetic to one helper, while HSVToRGB reverses it by splitting the hue circle into six
 * sectors. Hue runs 0..1 for the full circle on both sides, so each sector is one sixth wide.
 */
#include "platform/engine/math/Color.h"

#include <cstdio>
#include <ostream>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

// Being noreturn, it lets the index operators end in a default case without a return value.
[[noreturn]] void BadIndex(int index) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "Invalid Color index(%d)!", index);
    throw IndexOutOfRangeException(buf);
}

} // namespace

float Color::operator[](int index) const {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: BadIndex(index);
    }
}

float& Color::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: BadIndex(index);
    }
}

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

std::string Color::ToString(int decimals) const {
    char buf[200];
    // Each %.*f consumes an int precision before its value, so decimals is passed once per
    // channel.
    std::snprintf(buf, sizeof buf, "RGBA(%.*f, %.*f, %.*f, %.*f)", decimals, static_cast<double>(r), decimals,
                  static_cast<double>(g), decimals, static_cast<double>(b), decimals, static_cast<double>(a));
    return buf;
}

namespace {

// offset is the dominant channel's place on the circle in sixths (red 0, green 2, blue 4); the
// difference of the other two shifts hue by at most one sixth either way.
void RGBToHSVHelper(float offset, float dominant, float colorone, float colortwo, float& h, float& s, float& v) {
    v = dominant;
    if (v != 0.0f) {
        float small = colorone > colortwo ? colortwo : colorone;
        float diff = v - small;
        if (diff != 0.0f) {
            s = diff / v;
            h = offset + (colorone - colortwo) / diff;
        } else {
            // All three channels are equal here. RGBToHSV sends such greys through the red branch,
            // so the hue comes out as 0.
            s = 0.0f;
            h = offset + (colorone - colortwo);
        }
        h /= 6.0f;
        // Red with more blue than green falls below zero and wraps: (1, 0, 0.5) gives -0.5 / 6,
        // about -0.083, which becomes 0.917.
        if (h < 0.0f) h += 1.0f;
    } else {
        s = 0.0f;
        h = 0.0f;
    }
}

} // namespace

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    // Strict comparisons send ties onward: equal blue and green go to the green branch, and red
    // takes what remains.
    if (rgb.b > rgb.g && rgb.b > rgb.r)
        RGBToHSVHelper(4.0f, rgb.b, rgb.r, rgb.g, h, s, v);
    else if (rgb.g > rgb.r)
        RGBToHSVHelper(2.0f, rgb.g, rgb.b, rgb.r, h, s, v);
    else
        RGBToHSVHelper(0.0f, rgb.r, rgb.g, rgb.b, h, s, v);
}

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    Color result = white;
    if (S == 0.0f) {
        result.r = result.g = result.b = V;
    } else if (V == 0.0f) {
        result.r = result.g = result.b = 0.0f;
    } else {
        // The whole part selects the sector and the fraction t the position in it. H = 0.5 with S
        // = V = 1 gives sector 3 and t = 0, so var1 = 0, var2 = 1 and the result is cyan (0, 1,
        // 1).
        float hToFloor = H * 6.0f;
        int temp = static_cast<int>(Mathf::Floor(hToFloor));
        float t = hToFloor - static_cast<float>(temp);
        float var1 = V * (1.0f - S);
        float var2 = V * (1.0f - S * t);
        float var3 = V * (1.0f - S * (1.0f - t));
        switch (temp) {
        case 0: result = {V, var3, var1}; break;
        case 1: result = {var2, V, var1}; break;
        case 2: result = {var1, V, var3}; break;
        case 3: result = {var1, var2, V}; break;
        case 4: result = {var3, var1, V}; break;
        case 5: result = {V, var1, var2}; break;
        // H = 1 lands exactly here with t = 0 and gives the same colour as H = 0.
        case 6: result = {V, var3, var1}; break;
        // A hue just below zero wraps to the last sector, as case 5.
        case -1: result = {V, var1, var2}; break;
        default: break;
        }
        if (!hdr) {
            result.r = Mathf::Clamp01(result.r);
            result.g = Mathf::Clamp01(result.g);
            result.b = Mathf::Clamp01(result.b);
        }
    }
    return result;
}

std::ostream& operator<<(std::ostream& os, const Color& value) { return os << value.ToString(); }

} // namespace Zemble
