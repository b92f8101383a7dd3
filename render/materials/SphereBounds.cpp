/*
 * Tests a sphere against another sphere or a box by comparing squared distances, which needs no
 * square root and counts mere touching as a hit.
 */
#include "render/materials/SphereBounds.h"

namespace Takrel {

bool SphereBounds::Intersects(const SphereBounds& other) const {
    Zemble::Vector3 d = center_ - other.center_;
    float reach = radius_ + other.radius_;
    return d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach;
}

bool SphereBounds::Intersects(const Zemble::Bounds& box) const {
    if (box.Contains(center_)) return true;
    Zemble::Vector3 lo = box.min(), hi = box.max();
    float sum = 0.0f;
    const float c[3] = {center_.x, center_.y, center_.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // An axis whose coordinate lies within the box adds nothing; 5 against 0..3 adds 4.
        if (c[i] < l[i]) sum += (l[i] - c[i]) * (l[i] - c[i]);
        else if (c[i] > h[i]) sum += (c[i] - h[i]) * (c[i] - h[i]);
    }
    return sum <= radius_ * radius_;
}

} // namespace Takrel
