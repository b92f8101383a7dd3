/*
 * Defines a small value type for integer pairs with componentwise arithmetic and exact comparison.
 * Conversion to the float vector is implicit, while the way back goes through the named rounding
 * helpers, so the caller has to choose a rounding. Most operations are inline; indexing, text and
 * division are only declared here.
 */
#pragma once
// Two-component integer vector (grid cells, pixel sizes). == is exact; division truncates.
#include <cmath>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

struct Vector2Int {
    int x = 0, y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Implicit, so an integer pair can be passed where a Vector2 is expected. A float holds
    // integers exactly only up to 2^24 in magnitude; larger components may be rounded.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // Only declared here, because the struct is still incomplete at this point; the constexpr
    // definitions follow it.
    static const Vector2Int zero, one, up, down, left, right;

    int operator[](int index) const;
    // Returns a reference into the vector, so v[1] = 5 writes y.
    int& operator[](int index);
    void Set(int newX, int newY) { x = newX; y = newY; }

    // Widens to double before multiplying, so (50000, 0) gives 50000 although its square, 2.5
    // billion, doesn't fit a 32-bit int.
    float magnitude() const { return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y)); }
    // Stays in int, unlike magnitude(), so the sum of the squares has to fit an int.
    int sqrMagnitude() const { return x * x + y * y; }
    void Scale(const Vector2Int& s) { x *= s.x; y *= s.y; }
    // Each component clamped into [min, max].
    void Clamp(const Vector2Int& min, const Vector2Int& max) {
        // The upper bound is applied first and the lower one last, so min wins when the bounds
        // cross: x = 5 with min 8 and max 3 ends as 8.
        x = Mathf::Max(min.x, Mathf::Min(max.x, x));
        y = Mathf::Max(min.y, Mathf::Min(max.y, y));
    }
    std::string ToString() const;

    // Subtracts in int before magnitude() widens, so the differences themselves must fit an int.
    // From (1, 2) to (4, 6) the result is 5.
    static float Distance(const Vector2Int& a, const Vector2Int& b) { return Vector2Int(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2Int Min(const Vector2Int& a, const Vector2Int& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2Int Max(const Vector2Int& a, const Vector2Int& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2Int Scale(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2Int FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    friend constexpr Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(const Vector2Int& a, const Vector2Int& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(const Vector2Int& a) { return {-a.x, -a.y}; }
    // Componentwise product, not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector2Int operator*(const Vector2Int& a, const Vector2Int& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2Int operator*(const Vector2Int& a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, const Vector2Int& a) { return {a.x * d, a.y * d}; }
    // Integer division (truncating); a zero divisor raises DivideByZeroException.
    friend Vector2Int operator/(const Vector2Int& a, int d);
    friend Vector2Int& operator+=(Vector2Int& a, const Vector2Int& b) { return a = a + b; }
    friend Vector2Int& operator-=(Vector2Int& a, const Vector2Int& b) { return a = a - b; }
    friend constexpr bool operator==(const Vector2Int& a, const Vector2Int& b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(const Vector2Int& a, const Vector2Int& b) { return !(a == b); }
};

// Inline, so all source files that include the header share one object for each constant.
inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Vector2Int& value);

} // namespace Zemble
