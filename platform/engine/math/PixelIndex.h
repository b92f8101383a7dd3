#pragma once
// Pixel indices of coordinates, held to a range before the float-to-int conversion: a vertex or
// texture coordinate of 1e30, an infinity or NaN (content can hold any of them) would otherwise
// make a conversion with no defined result. NaN gives the low end.
#include <cmath>

namespace Zemble {

inline int ClampedIndex(float whole, int lo, int hi) {
    if (!(whole > static_cast<float>(lo))) return lo;
    if (whole >= static_cast<float>(hi)) return hi;
    return static_cast<int>(whole);
}

inline int FloorIndex(float v, int lo, int hi) { return ClampedIndex(std::floor(v), lo, hi); }
inline int CeilIndex(float v, int lo, int hi) { return ClampedIndex(std::ceil(v), lo, hi); }

} // namespace Zemble
