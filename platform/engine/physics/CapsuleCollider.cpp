/*
 * Reduces a capsule to a world-space segment plus a radius, then works with distances to that
 * segment. WorldSegment is the common source for the ray test, the bounds and the Bullet shape, so
 * they agree on how scale is applied. Nearest-point queries use Collider's default, which goes by
 * the bounds.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/physics/ColliderShape.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::CapsuleCollider,
    ZEMBLE_FIELD_NAMED("m_Center", center_),
    ZEMBLE_FIELD_NAMED("m_Radius", radius_),
    ZEMBLE_FIELD_NAMED("m_Height", height_),
    ZEMBLE_FIELD_NAMED("m_Direction", direction_))

namespace Zemble {

// A refused value leaves the old direction in place and does not mark the shape changed.
void CapsuleCollider::SetDirection(int value) {
    if (value < 0 || value > 2) {
        Debug::LogError("CapsuleCollider: direction must be 0, 1 or 2 (was " + std::to_string(value) + ")");
        return;
    }
    direction_ = value;
    ShapeChanged();
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    const Vector3& s = worldPose().scale;
    int axis = Axis();
    float axisScale = std::fabs(s[axis]);
    float radial = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    radius = std::fabs(radius_) * radial;
    // Height includes both caps, so a radius is taken off each end: radius 0.5 and height 2 leave
    // half = 0.5. Along y with x scaled by 3, the radius becomes 1.5, half stops at 0 and the
    // capsule is a sphere.
    float half = std::max(std::fabs(height_) * axisScale * 0.5f - radius, 0.0f);
    Vector3 axisDir;
    axisDir[axis] = 1.0f;
    Vector3 dir = worldPose().rotation * axisDir;
    Vector3 c = ToWorldPoint(center_);
    a = c - dir * half;
    b = c + dir * half;
}

namespace {

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    // The ends coincide when the capsule is a sphere; dividing by len2 would then give NaN.
    if (len2 <= 0.0f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Smallest t >= 0 at which the ray enters the sphere, if any.
bool EnterSphere(const Ray& ray, const Vector3& c, float r, float& t) {
    Vector3 m = ray.origin - c;
    float b = Vector3::Dot(m, ray.direction);
    float cc = Vector3::Dot(m, m) - r * r;
    // The quadratic's leading term is taken as 1, which needs a unit-length direction. From 3
    // away, straight at a sphere of radius 1: b = -3, cc = 8, disc = 1, t = 2.
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

} // namespace

bool CapsuleCollider::RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    // Starts inside or on the surface are rejected first, so the near roots below are true
    // entries.
    if ((ray.origin - ClosestOnSegment(ray.origin, a, b)).sqrMagnitude() <= r * r) return false;
    float best = std::numeric_limits<float>::infinity();
    float t;
    if (EnterSphere(ray, a, r, t)) best = std::min(best, t);
    if (EnterSphere(ray, b, r, t)) best = std::min(best, t);
    // The side: the ray against the infinite cylinder, kept where it falls between the caps.
    Vector3 ab = b - a;
    float len = ab.magnitude();
    if (len > 0.0f) {
        Vector3 axis = ab / len;
        Vector3 m = ray.origin - a;
        Vector3 dPerp = ray.direction - axis * Vector3::Dot(ray.direction, axis);
        Vector3 mPerp = m - axis * Vector3::Dot(m, axis);
        float qa = Vector3::Dot(dPerp, dPerp);
        float qb = 2.0f * Vector3::Dot(dPerp, mPerp);
        float qc = Vector3::Dot(mPerp, mPerp) - r * r;
        float disc = qb * qb - 4 * qa * qc;
        // qa is 0 for a ray along the axis; only the caps can be hit then.
        if (qa > 0.0f && disc >= 0.0f) {
            t = (-qb - std::sqrt(disc)) / (2 * qa);
            float along = Vector3::Dot(m + ray.direction * t, axis);
            if (t >= 0.0f && along >= 0.0f && along <= len) best = std::min(best, t);
        }
    }
    if (!(best <= maxDistance)) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = (hit.point - ClosestOnSegment(hit.point, a, b)).normalized();
    return true;
}

Bounds CapsuleCollider::BoundsAtPose() const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    Vector3 rr(r, r, r);
    Vector3 lo = Vector3::Min(a, b) - rr, hi = Vector3::Max(a, b) + rr;
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

std::unique_ptr<ColliderShape> CapsuleCollider::BuildShape() const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    // Keeps the radius above zero when the scale or the field is 0.
    r = std::max(r, 1e-4f);
    float segment = (b - a).magnitude();
    auto shape = std::make_unique<ColliderShape>();
    // Bullet's capsule height is the distance between cap centres, so segment is passed as it is.
    // Picking the class by axis leaves localRotation at identity.
    switch (Axis()) {
    case 0: shape->shape = std::make_unique<btCapsuleShapeX>(r, segment); break;
    case 2: shape->shape = std::make_unique<btCapsuleShapeZ>(r, segment); break;
    default: shape->shape = std::make_unique<btCapsuleShape>(r, segment); break;
    }
    shape->localOffset = Vector3::Scale(center_, worldPose().scale);
    return shape;
}

} // namespace Zemble
