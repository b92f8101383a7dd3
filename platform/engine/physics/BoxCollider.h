/*
 * Stores the box and declares its answers to Collider's shape virtuals. Each setter calls
 * ShapeChanged, because the built shape has centre and size baked in.
 */
#pragma once
// BoxCollider: a box of `size` around `center`, in the object's space.
#include "platform/engine/physics/Collider.h"

namespace Zemble {

class BoxCollider : public Collider {
    ZEMBLE_COMPONENT(BoxCollider, Collider)
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value) { center_ = value; ShapeChanged(); }
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value) { size_ = value; ShapeChanged(); }

protected:
    bool RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds BoundsAtPose() const override;
    Vector3 ClosestPointAtPose(const Vector3& position) const override;
    std::unique_ptr<ColliderShape> BuildShape() const override;

private:
    // Both are unscaled; the pose's scale is applied when they are used.
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

} // namespace Zemble
