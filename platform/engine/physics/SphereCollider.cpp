/*
 * Answers rays, bounds and nearest points from one world sphere, made by WorldCenter and
 * WorldRadius out of the local values and the current pose. BuildShape hands the same radius to
 * the physics library.
 */
#include "platform/engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/ColliderShape.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::SphereCollider,
    ZEMBLE_FIELD_NAMED("m_Center", center_),
    ZEMBLE_FIELD_NAMED("m_Radius", radius_))

namespace Zemble {

float SphereCollider::WorldRadius() const {
    const Vector3& s = worldPose().scale;
    // A radius of 0.5 under scale (1, -3, 2) gives 1.5; absolute values keep mirrored objects from
    // getting a negative radius.
    return std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

namespace {
// Nearest entry of a ray into a sphere; false when the ray starts inside or misses.
bool RaySphere(const Ray& ray, const Vector3& c, float r, float maxDistance, float& t) {
    Vector3 m = ray.origin - c;
    float cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0.0f) return false;
    float b = Vector3::Dot(m, ray.direction);
    if (b > 0.0f) return false;
    // The direction must have unit length, as its square is left out of the quadratic. Starting 5
    // from the centre of a unit sphere and aiming at it: cc = 24, b = -5, disc = 1, t = 4.
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f && t <= maxDistance;
}
} // namespace

bool SphereCollider::RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = WorldCenter();
    float t;
    if (!RaySphere(ray, c, WorldRadius(), maxDistance, t)) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).normalized();
    return true;
}

Bounds SphereCollider::BoundsAtPose() const {
    float r = WorldRadius();
    return Bounds(WorldCenter(), Vector3(2 * r, 2 * r, 2 * r));
}

std::unique_ptr<ColliderShape> SphereCollider::BuildShape() const {
    auto shape = std::make_unique<ColliderShape>();
    // The floor keeps a zero radius from reaching the library.
    shape->shape = std::make_unique<btSphereShape>(std::max(WorldRadius(), 1e-4f));
    shape->localOffset = Vector3::Scale(center_, worldPose().scale);
    return shape;
}

Vector3 SphereCollider::ClosestPointAtPose(const Vector3& position) const {
    Vector3 c = WorldCenter();
    Vector3 d = position - c;
    float r = WorldRadius();
    float length = d.magnitude();
    // Also takes the position at the exact centre, so the division below never meets a zero
    // length.
    if (length <= r) return position;
    return c + d * (r / length);
}

} // namespace Zemble
