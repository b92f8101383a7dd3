#pragma once
// Axis-aligned box as centre and extents (half the size).
#include <iosfwd>
#include <string>

#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full edge lengths.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    void SetMin(const Vector3& v) { SetMinMax(v, max()); }
    Vector3 max() const { return center + extents; }
    void SetMax(const Vector3& v) { SetMinMax(min(), v); }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box to hold the point or box.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size (not the extents) by amount on every axis.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    // Touching boxes intersect; points on the surface are contained.
    bool Intersects(const Bounds& b) const;
    bool Contains(const Vector3& point) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }
    // distance is where the ray enters the box; negative when the ray starts inside it.
    bool IntersectRay(const Ray& ray, float& distance) const;

    // "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)".
    std::string ToString(int decimals = 2) const;

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Bounds& value);

} // namespace Zemble
