/*
 * Answers overlap, containment, nearest-point and ray queries for an axis-aligned box. The queries
 * work from the corners min() and max(), derived from center and extents, and compare axis by
 * axis. They count on extents of zero or more: with a negative one, min lies above max and
 * Contains accepts no point.
 */
#include "platform/engine/math/Bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "platform/engine/math/Mathf.h"

namespace Zemble {

bool Bounds::Intersects(const Bounds& b) const {
    Vector3 amin = min(), amax = max(), bmin = b.min(), bmax = b.max();
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y && amin.z <= bmax.z &&
           amax.z >= bmin.z;
}

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

// Zero for a point inside the box or on its surface, since ClosestPoint then returns p itself.
float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test; a zero direction component means the ray is parallel to that pair of faces.
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    Vector3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // Dividing by zero could give NaN (0/0 with the origin on a face), so a parallel axis is
        // decided by position alone.
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        // A ray with a negative direction meets the high face first; after the swap t1 is the
        // entry and t2 the exit.
        if (t1 > t2) std::swap(t1, t2);
        tmin = Mathf::Max(tmin, t1);
        tmax = Mathf::Min(tmax, t2);
    }
    // Misses: box wholly behind the origin, slab intervals that don't overlap, or an all-zero
    // direction, which leaves tmin infinite. For faces at -1 and 1, origin -3 and direction 1, the
    // interval is 2..4 and distance becomes 2.
    if (tmax < 0.0f || tmin > tmax || std::isinf(tmin)) {
        distance = 0.0f;
        return false;
    }
    distance = tmin;
    return true;
}

std::string Bounds::ToString(int decimals) const {
    return "Center: " + center.ToString(decimals) + ", Extents: " + extents.ToString(decimals);
}

std::ostream& operator<<(std::ostream& os, const Bounds& value) { return os << value.ToString(); }

} // namespace Zemble
