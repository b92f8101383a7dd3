#pragma once
// Sums and products of numbers that scripts or data hand in, held to the int range instead of
// overflowing: an order, count or index past the range stays at its end.
#include <algorithm>
#include <climits>
#include <cstdint>

namespace Takrel {

constexpr int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

constexpr int SaturatingAdd(int a, int b) { return ClampToInt(std::int64_t{a} + b); }
constexpr int SaturatingAdd(int a, int b, int c) { return ClampToInt(std::int64_t{a} + b + c); }
constexpr int SaturatingMul(int a, int b) { return ClampToInt(std::int64_t{a} * b); }

} // namespace Takrel
