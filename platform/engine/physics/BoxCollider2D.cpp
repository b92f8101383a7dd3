/*
 * Gives the flat box's half extents in world units; a negative size counts by its magnitude.
 */
#include "platform/engine/physics/BoxCollider2D.h"

#include <cmath>

ZEMBLE_REGISTER_COMPONENT(Zemble::BoxCollider2D, ZEMBLE_FIELD_NAMED("m_Size", size_))

namespace Zemble {

Vector2 BoxCollider2D::WorldHalfExtents() const {
    Vector2 s = Scale2();
    return Vector2(std::fabs(size_.x) * s.x * 0.5f, std::fabs(size_.y) * s.y * 0.5f);
}

} // namespace Zemble
