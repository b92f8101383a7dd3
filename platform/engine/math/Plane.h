#pragma once
// Plane as unit normal and signed distance: points p on it satisfy Dot(normal, p) + distance == 0;
// the normal's side is positive.
#include <iosfwd>
#include <string>

#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // Through three points; the normal is Cross(b - a, c - a) normalised (clockwise points face you).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        normal = inNormal.normalized();
        distance = -Vector3::Dot(normal, inPoint);
    }
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
        normal = Vector3::Cross(b - a, c - a).normalized();
        distance = -Vector3::Dot(normal, a);
    }
    void Flip() { normal = -normal; distance = -distance; }
    Plane flipped() const { Plane p; p.normal = -normal; p.distance = -distance; return p; }
    // Moves the plane by -translation (the engine's rule: distance += Dot(normal, translation)).
    void Translate(const Vector3& translation) { distance += Vector3::Dot(normal, translation); }
    static Plane Translate(Plane plane, const Vector3& translation) { plane.Translate(translation); return plane; }

    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const {
        float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    // Distance along the ray to the plane; false when parallel or the plane is behind (enter is
    // then 0 or negative).
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(vdot, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
    std::string ToString(int decimals = 2) const;
};

// Writes ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Plane& value);

} // namespace Zemble
