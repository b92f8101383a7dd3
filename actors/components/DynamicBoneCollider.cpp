/*
 * Tests a particle as a point against a shape whose radius is enlarged by the particle's own. A
 * short shape is handled as one sphere, a longer one as a capsule, which is reduced to a sphere
 * around the nearest point of its axis.
 */
#include "actors/components/DynamicBoneCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::DynamicBoneCollider, ZEMBLE_FIELD(m_Center), ZEMBLE_FIELD(m_Radius), ZEMBLE_FIELD(m_Height),
                          ZEMBLE_FIELD(m_Direction), ZEMBLE_FIELD(m_Bound))

namespace Takrel {

using Zemble::Vector3;

namespace {
void Sphere(Vector3& p, const Vector3& centre, float r, bool outside) {
    const Vector3 d = p - centre;
    const float len2 = d.sqrMagnitude();
    if (outside) {
        // Pushes the point straight out to the surface: at distance 1 with r 2, d is doubled. A
        // point exactly at the centre has no direction and is left there, which also avoids
        // dividing by zero.
        if (len2 > 0.0f && len2 < r * r) p = centre + d * (r / std::sqrt(len2));
    } else if (len2 > r * r) {
        p = centre + d * (r / std::sqrt(len2));
    }
}

void Capsule(Vector3& p, const Vector3& c0, const Vector3& c1, float r, bool outside) {
    const Vector3 axis = c1 - c0;
    const float length2 = axis.sqrMagnitude();
    // Position along the axis, 0 at c0 and 1 at c1; values beyond the ends are clamped below. A
    // zero-length axis gives 0, so c0 is used.
    const float t = length2 > 0.0f ? Vector3::Dot(p - c0, axis) / length2 : 0.0f;
    const Vector3 nearest = t <= 0.0f ? c0 : t >= 1.0f ? c1 : c0 + axis * t;
    Sphere(p, nearest, r, outside);
}
} // namespace

void DynamicBoneCollider::OnValidate() {
    m_Radius = std::max(m_Radius, 0.0f);
    m_Height = std::max(m_Height, 0.0f);
}

void DynamicBoneCollider::Collide(Vector3& position, float particleRadius) const {
    // Only the x scale counts, and its absolute value keeps the radius positive on mirrored
    // objects.
    const float radius = m_Radius * std::fabs(transform()->lossyScale().x);
    const float h = HalfSegment();
    const float r = particleRadius + radius;
    const bool outside = m_Bound == Bound::Outside;
    if (h <= 0.0f) {
        Sphere(position, transform()->TransformPoint(m_Center), r, outside);
        return;
    }
    // The ends are set in local space and transformed afterwards. A height of 3 and a radius of
    // 0.5 give h = 1, so they lie 1 either side of the centre.
    Vector3 c0 = m_Center, c1 = m_Center;
    switch (m_Direction) {
        case Direction::X: c0.x -= h; c1.x += h; break;
        case Direction::Y: c0.y -= h; c1.y += h; break;
        case Direction::Z: c0.z -= h; c1.z += h; break;
        default: break;
    }
    Capsule(position, transform()->TransformPoint(c0), transform()->TransformPoint(c1), r, outside);
}

} // namespace Takrel
