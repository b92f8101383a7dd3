/*
 * Sizes the flat circle in world units; the larger scale counts, so an uneven scale still gives a
 * circle.
 */
#include "platform/engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

ZEMBLE_REGISTER_COMPONENT(Zemble::CircleCollider2D, ZEMBLE_FIELD_NAMED("m_Radius", radius_))

namespace Zemble {

Vector2 CircleCollider2D::WorldHalfExtents() const {
    Vector2 s = Scale2();
    float r = std::fabs(radius_) * std::max(s.x, s.y);
    return Vector2(r, r);
}

} // namespace Zemble
