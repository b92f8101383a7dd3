#pragma once
// CapsuleCollider: a capsule of `radius` and total `height` (end caps included) along the
// object's x (0), y (1) or z (2) axis, around `center`.
#include "platform/engine/physics/Collider.h"

namespace Zemble {

class CapsuleCollider : public Collider {
    ZEMBLE_COMPONENT(CapsuleCollider, Collider)
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value) { center_ = value; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; ShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float value) { height_ = value; ShapeChanged(); }
    int direction() const { return direction_; }
    // Values other than 0, 1 and 2 are refused with an error.
    void SetDirection(int value);

    // The segment between the cap centres and the radius, in world space.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

protected:
    bool RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds BoundsAtPose() const override;
    std::unique_ptr<ColliderShape> BuildShape() const override;

private:
    int Axis() const { return direction_ >= 0 && direction_ <= 2 ? direction_ : 1; }
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace Zemble
