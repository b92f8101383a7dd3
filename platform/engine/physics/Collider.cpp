/*
 * Carries the queries common to the shapes: Raycast and ClosestPoint check registration, sync the
 * transforms when automatic sync is on, and hand over to the shape's AtPose virtuals. Geometry is
 * measured at pose_, not at the live Transform, and bounds() does not sync first. Enabling and
 * disabling register and unregister the collider with Physics.
 */
#include "platform/engine/physics/Collider.h"

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/ColliderShape.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Collider,
    ZEMBLE_FIELD_NAMED("m_IsTrigger", isTrigger_),
    ZEMBLE_FIELD_NAMED("m_Material", material_))

namespace Zemble {

Collider::~Collider() {
    if (registered_) Physics::Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

Bounds Collider::bounds() const {
    if (!registered_) return Bounds();
    return BoundsAtPose();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!registered_ || !shape_) return false;
    if (Physics::autoSyncTransforms()) Physics::SyncTransforms();
    // Filled locally, so a miss leaves the caller's hit untouched.
    RaycastHit h;
    if (!RayAtPose(ray, maxDistance, h)) return false;
    h.collider = const_cast<Collider*>(this);
    h.transform = transform();
    h.rigidbody = attachedRigidbody();
    hit = h;
    return true;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (!registered_ || !isActiveAndEnabled()) return position;
    if (Physics::autoSyncTransforms()) Physics::SyncTransforms();
    return ClosestPointAtPose(position);
}

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    Physics::MarkShapeChanged();
}

Vector3 Collider::ToWorldPoint(const Vector3& local) const {
    return pose_.position + pose_.rotation * Vector3::Scale(pose_.scale, local);
}

namespace {
// A zero scale inverts to 0 rather than infinity, which flattens that axis in local space.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
Vector3 InverseScale(const Vector3& s) { return Vector3(SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)); }
} // namespace

Vector3 Collider::ToLocalPoint(const Vector3& world) const {
    return Vector3::Scale(InverseScale(pose_.scale), Quaternion::Inverse(pose_.rotation) * (world - pose_.position));
}

// Position is left out because a direction has none, and the result is not normalised, so a ray's
// t means the same in both spaces.
Vector3 Collider::ToLocalVector(const Vector3& world) const {
    return Vector3::Scale(InverseScale(pose_.scale), Quaternion::Inverse(pose_.rotation) * world);
}

// Normals take the inverse scale to stay perpendicular: under scale (2, 1, 1), (1, 1, 0) becomes
// (0.5, 1, 0) before normalising.
Vector3 Collider::NormalToWorld(const Vector3& localNormal) const {
    return (pose_.rotation * Vector3::Scale(InverseScale(pose_.scale), localNormal)).normalized();
}

} // namespace Zemble
