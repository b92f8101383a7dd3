#pragma once
// Collider: the base of the shapes physics queries and bodies meet. A collider counts while it
// is enabled and its object active; it is found on its object's layer. The physics world keeps
// its own copy of each collider's pose (see Physics::SyncTransforms).
#include <memory>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/PhysicMaterial.h"
#include "platform/engine/physics/RaycastHit.h"

namespace Zemble {

class Rigidbody;
struct ColliderShape;

class Collider : public Behaviour {
    ZEMBLE_COMPONENT(Collider, Behaviour)
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    // Null: the default material (friction 0.6, no bounce).
    PhysicMaterial* sharedMaterial() const { return material_.get(); }
    void SetSharedMaterial(PhysicMaterial* material) { material_ = material; }
    // The body on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape at the world's copy of its pose (empty when the collider
    // does not count).
    Bounds bounds() const;
    // A ray against this collider only (at the world's copy of its pose).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The point of the collider nearest to `position` (the position itself when inside); boxes
    // and spheres exactly, other shapes by their bounds. The position itself for a collider
    // that does not count.
    Vector3 ClosestPoint(const Vector3& position) const;

    // The pose the world holds for this collider.
    struct Pose {
        Vector3 position;
        Quaternion rotation = Quaternion::identity;
        Vector3 scale = Vector3::one;
    };
    const Pose& worldPose() const { return pose_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape's own dimensions changed: the world rebuilds it at the next sync.
    void ShapeChanged();

    // Shape work at a pose. A ray from inside a solid shape does not hit it.
    virtual bool RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual Bounds BoundsAtPose() const = 0;
    virtual Vector3 ClosestPointAtPose(const Vector3& position) const { return BoundsAtPose().ClosestPoint(position); }
    // The collision library's shape for the current scale, placed relative to the pose; null
    // when the shape is unusable (an error is logged).
    virtual std::unique_ptr<ColliderShape> BuildShape() const = 0;

    // Pose helpers: local shape space <-> world.
    Vector3 ToWorldPoint(const Vector3& local) const;
    Vector3 ToLocalPoint(const Vector3& world) const;
    Vector3 ToLocalVector(const Vector3& world) const;
    Vector3 NormalToWorld(const Vector3& localNormal) const;

    bool isTrigger_ = false;
    Ref<PhysicMaterial> material_;

private:
    friend class Physics;
    friend struct PhysicsInternals;
    Pose pose_;
    std::unique_ptr<ColliderShape> shape_;
    bool registered_ = false;
    bool shapeDirty_ = true;
};

} // namespace Zemble
