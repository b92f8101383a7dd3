#pragma once
// A sphere with intersection tests against another sphere and an axis-aligned box.
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class SphereBounds {
public:
    SphereBounds() = default;
    SphereBounds(const Zemble::Vector3& center, float radius) : center_(center), radius_(radius) {}

    const Zemble::Vector3& Center() const { return center_; }
    void SetCenter(const Zemble::Vector3& center) { center_ = center; }
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    // The centres are at most the sum of the radii apart.
    bool Intersects(const SphereBounds& other) const;
    // The box holds the centre, or its nearest point lies within the radius.
    bool Intersects(const Zemble::Bounds& box) const;

private:
    Zemble::Vector3 center_;
    float radius_ = 0.0f;
};

} // namespace Takrel
