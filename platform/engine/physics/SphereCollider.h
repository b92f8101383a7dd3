/*
 * Stores a sphere in the object's space and works out the world one on request, so a moved or
 * scaled object needs no update of these fields. The setters store first and then call
 * ShapeChanged, so whatever it prompts reads the new value.
 */
#pragma once
// SphereCollider: a sphere of `radius` around `center`; the radius grows with the largest
// scale axis.
#include "platform/engine/physics/Collider.h"

namespace Zemble {

class SphereCollider : public Collider {
    ZEMBLE_COMPONENT(SphereCollider, Collider)
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value) { center_ = value; ShapeChanged(); }
    float radius() const { return radius_; }
    // The sign is kept as given; WorldRadius drops it.
    void SetRadius(float value) { radius_ = value; ShapeChanged(); }

    Vector3 WorldCenter() const { return ToWorldPoint(center_); }
    float WorldRadius() const;

protected:
    bool RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds BoundsAtPose() const override;
    Vector3 ClosestPointAtPose(const Vector3& position) const override;
    std::unique_ptr<ColliderShape> BuildShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace Zemble
