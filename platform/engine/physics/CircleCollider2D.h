#pragma once
// CircleCollider2D: a flat circle of `radius` around the offset (grows with the larger scale).
#include "platform/engine/physics/Collider2D.h"

namespace Zemble {

class CircleCollider2D : public Collider2D {
    ZEMBLE_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; }
    Vector2 WorldHalfExtents() const override;
    bool IsCircle() const override { return true; }

private:
    float radius_ = 0.5f;
};

} // namespace Zemble
