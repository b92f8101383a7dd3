/*
 * Answers ray, bounds and nearest-point queries for a box and builds its Bullet shape. The queries
 * keep `size` and `center` unscaled and go through Collider's pose helpers, while BuildShape
 * multiplies the scale into the shape itself. A negative size counts by its magnitude.
 */
#include "platform/engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <cmath>
#include <limits>

#include "platform/engine/physics/ColliderShape.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::BoxCollider,
    ZEMBLE_FIELD_NAMED("m_Center", center_),
    ZEMBLE_FIELD_NAMED("m_Size", size_))

namespace Zemble {

bool BoxCollider::RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // In the box's own space the ray keeps its parameter: local point = o' + t d'.
    Vector3 o = ToLocalPoint(ray.origin) - center_;
    // An axis with zero scale comes out as 0 here, so it takes the parallel branch below.
    Vector3 d = ToLocalVector(ray.direction);
    Vector3 half(std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f, std::fabs(size_.z) * 0.5f);
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A parallel ray never crosses this pair of faces: it runs between them or misses, and
        // dividing would give infinity or NaN.
        if (d[i] == 0.0f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        // The low face is met first unless the ray runs down the axis. With half 0.5, o.x 2 and
        // d.x -1, t1 is 2.5 and t2 is 1.5; the swap makes the entry 1.5 and the normal +x.
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        if (t2 < tFar) tFar = t2;
        if (tNear > tFar) return false;
    }
    // Starting inside (or past) the box is no hit.
    if (axis < 0 || tNear < 0.0f || tNear > maxDistance) return false;
    Vector3 n;
    n[axis] = sign;
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    hit.normal = NormalToWorld(n);
    return true;
}

Bounds BoxCollider::BoundsAtPose() const {
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 is +x, -y, +z.
        Vector3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        Vector3 w = ToWorldPoint(center_ + Vector3::Scale(corner, size_));
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape() const {
    const Vector3& s = worldPose().scale;
    Vector3 half(std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f, std::fabs(size_.z * s.z) * 0.5f);
    auto shape = std::make_unique<ColliderShape>();
    shape->shape = std::make_unique<btBoxShape>(ToBt(half));
    shape->localOffset = Vector3::Scale(center_, s);
    return shape;
}

Vector3 BoxCollider::ClosestPointAtPose(const Vector3& position) const {
    // In the box's own space the nearest point is the clamp to its faces; scale and rotation
    // keep that the nearest in the world too.
    Vector3 local = ToLocalPoint(position);
    // std::clamp needs lo <= hi, so a negative size must be made positive first.
    Vector3 half = Vector3(std::abs(size_.x), std::abs(size_.y), std::abs(size_.z)) * 0.5f;
    Vector3 lo = center_ - half, hi = center_ + half;
    Vector3 clamped(std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y), std::clamp(local.z, lo.z, hi.z));
    // An inside point goes back unchanged, without rounding from the trip through the pose.
    if (clamped == local) return position;
    return ToWorldPoint(clamped);
}

} // namespace Zemble
