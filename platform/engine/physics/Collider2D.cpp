/*
 * Tests flat shapes for overlap from their world centres and half extents, read from the live
 * Transform at each call. Enabling and disabling register and unregister the collider with
 * Physics2D.
 */
#include "platform/engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Collider2D,
    ZEMBLE_FIELD_NAMED("m_IsTrigger", isTrigger_),
    ZEMBLE_FIELD_NAMED("m_Offset", offset_))

namespace Zemble {

Collider2D::~Collider2D() {
    if (registered_) Physics2D::Unregister(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(true); }

Vector2 Collider2D::Scale2() const {
    // Magnitudes only, so a mirrored object does not get negative extents.
    Vector3 s = transform()->lossyScale();
    return Vector2(std::fabs(s.x), std::fabs(s.y));
}

Vector2 Collider2D::WorldCenter() const {
    Vector3 p = transform()->TransformPoint(Vector3(offset_.x, offset_.y, 0.0f));
    return Vector2(p.x, p.y);
}

// Comparisons are strict, so shapes that merely touch do not overlap.
bool Collider2D::Overlaps(const Collider2D& other) const {
    Vector2 ca = WorldCenter(), cb = other.WorldCenter();
    Vector2 ha = WorldHalfExtents(), hb = other.WorldHalfExtents();
    if (IsCircle() && other.IsCircle()) {
        float dx = ca.x - cb.x, dy = ca.y - cb.y, r = ha.x + hb.x;
        return dx * dx + dy * dy < r * r;
    }
    if (IsCircle() || other.IsCircle()) {
        const Vector2& cc = IsCircle() ? ca : cb;
        float r = IsCircle() ? ha.x : hb.x;
        const Vector2& bc = IsCircle() ? cb : ca;
        const Vector2& bh = IsCircle() ? hb : ha;
        // The box point nearest the circle's centre. A circle of radius 1 at (2, 0) against a box
        // at the origin with half extents 1 gives (1, 0), and 1 < 1 is false: no overlap.
        float nx = std::clamp(cc.x, bc.x - bh.x, bc.x + bh.x), ny = std::clamp(cc.y, bc.y - bh.y, bc.y + bh.y);
        float dx = cc.x - nx, dy = cc.y - ny;
        return dx * dx + dy * dy < r * r;
    }
    return std::fabs(ca.x - cb.x) < ha.x + hb.x && std::fabs(ca.y - cb.y) < ha.y + hb.y;
}

void Collider2D::OnEnable() { Physics2D::Register(this); }
void Collider2D::OnDisable() { Physics2D::Unregister(this); }

} // namespace Zemble
