#pragma once
// Axis-aligned 2D rectangle: position of its minimum corner and its size (which may be negative).
#include <iosfwd>
#include <string>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    void Set(float x_, float y_, float width_, float height_) { x = x_; y = y_; width = width_; height = height_; }

    Vector2 position() const { return {x, y}; }
    void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
    Vector2 size() const { return {width, height}; }
    void SetSize(const Vector2& s) { width = s.x; height = s.y; }
    Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    void SetCenter(const Vector2& c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }
    Vector2 min() const { return {xMin(), yMin()}; }
    void SetMin(const Vector2& v) { SetXMin(v.x); SetYMin(v.y); }
    Vector2 max() const { return {xMax(), yMax()}; }
    void SetMax(const Vector2& v) { SetXMax(v.x); SetYMax(v.y); }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return width + x; }
    float yMax() const { return height + y; }
    // Moving one edge keeps the opposite edge in place.
    void SetXMin(float v) { float oldMax = xMax(); x = v; width = oldMax - x; }
    void SetYMin(float v) { float oldMax = yMax(); y = v; height = oldMax - y; }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }

    // Minimum edges inside, maximum edges outside; with allowInverse a negative size counts too.
    bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Contains(const Vector3& p) const { return Contains(Vector2(p.x, p.y)); }
    bool Contains(const Vector3& p, bool allowInverse) const;
    // Open on all edges: rectangles that only touch do not overlap.
    bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    bool Overlaps(const Rect& other, bool allowInverse) const;

    // (0, 0) is the minimum corner, (1, 1) the maximum; both directions clamp to the rectangle.
    static Vector2 NormalizedToPoint(const Rect& r, const Vector2& normalizedRectCoordinates) {
        return {Mathf::Lerp(r.x, r.xMax(), normalizedRectCoordinates.x), Mathf::Lerp(r.y, r.yMax(), normalizedRectCoordinates.y)};
    }
    static Vector2 PointToNormalized(const Rect& r, const Vector2& point) {
        return {Mathf::InverseLerp(r.x, r.xMax(), point.x), Mathf::InverseLerp(r.y, r.yMax(), point.y)};
    }

    // "(x:1.00, y:2.00, width:3.00, height:4.00)".
    std::string ToString(int decimals = 2) const;

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Rect& value);

} // namespace Zemble
