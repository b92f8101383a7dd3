/*
 * Defines the integer triple and links it to its neighbours: it converts implicitly to the float
 * Vector3 and by explicit cast to Vector2Int. Arithmetic works component by component in int, and
 * only the length calculations widen to double. Float vectors enter through the floor, ceiling and
 * rounding helpers.
 */
#pragma once
// Three-component integer vector (grid cells, volume sizes). == is exact; division truncates.
#include <cmath>
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct Vector3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    // z defaults to 0, so a flat cell can be written as Vector3Int(2, 3).
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so integer cells can be passed to functions taking a Vector3, such as
    // Vector3::Lerp. Components beyond 2^24 in magnitude may lose their low digits.
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    // Explicit because z is dropped: (1, 2, 3) becomes (1, 2) only where a cast asks for it.
    constexpr explicit operator Vector2Int() const { return {x, y}; }

    static const Vector3Int zero, one, up, down, left, right, forward, back;

    int operator[](int index) const;
    // Gives write access by index, so a loop over 0..2 can modify all components.
    int& operator[](int index);
    void Set(int newX, int newY, int newZ) { x = newX; y = newY; z = newZ; }

    float magnitude() const {
        // Each product is formed in double, since the square of a component above 46340 no longer
        // fits a 32-bit int.
        return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z));
    }
    // Exact but computed in int, so it suits vectors whose summed squares stay in int range; (1,
    // 2, 2) gives 9.
    int sqrMagnitude() const { return x * x + y * y + z * z; }
    void Scale(const Vector3Int& s) { x *= s.x; y *= s.y; z *= s.z; }
    void Clamp(const Vector3Int& min, const Vector3Int& max) {
        // Because the lower bound is applied last, crossed bounds resolve to min; callers should
        // pass min <= max on each axis. With bounds 0 and 9, a z of 12 ends as 9 and a z of -4 as
        // 0.
        x = Mathf::Max(min.x, Mathf::Min(max.x, x));
        y = Mathf::Max(min.y, Mathf::Min(max.y, y));
        z = Mathf::Max(min.z, Mathf::Min(max.z, z));
    }
    std::string ToString() const;

    // The differences are taken in int and only then widened, so points very far apart on one axis
    // must still differ by an amount that fits an int.
    static float Distance(const Vector3Int& a, const Vector3Int& b) { return Vector3Int(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    // Picks per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
    // 2, 0). Paired with Max, this yields the corners of the enclosing box.
    static Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(const Vector3& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)}; }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
    // Multiplies matching components, the same result as the static Scale.
    friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vector3Int operator*(const Vector3Int& a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend Vector3Int operator/(const Vector3Int& a, int d);
    // Returns the left operand by reference, so the updated vector can be used in a larger
    // expression.
    friend Vector3Int& operator+=(Vector3Int& a, const Vector3Int& b) { return a = a + b; }
    friend Vector3Int& operator-=(Vector3Int& a, const Vector3Int& b) { return a = a - b; }
    friend constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    // Defined through ==, so the two stay opposites if the comparison changes.
    friend constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }
};

// The axes match Vector3: right is +x, up is +y and forward is +z, so converting a constant gives
// the float constant of the same name.
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Vector3Int& value);

} // namespace Zemble
