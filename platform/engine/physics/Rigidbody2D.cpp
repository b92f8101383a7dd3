/*
 * Keeps a flat body in the Physics2D step while it is enabled, and takes it out when it is
 * disabled or destroyed.
 */
#include "platform/engine/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/physics/Physics2D.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Zemble::Rigidbody2D, Zemble::ComponentOptions().DisallowMultiple(),
    ZEMBLE_FIELD_NAMED("m_GravityScale", gravityScale_),
    ZEMBLE_FIELD_NAMED("m_IsKinematic", isKinematic_))

namespace Zemble {

Rigidbody2D::~Rigidbody2D() {
    // Physics2D holds a raw pointer, which the next step would follow after the body is gone.
    if (registered_) Physics2D::Unregister(this);
}

void Rigidbody2D::SetVelocity(const Vector2& value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Debug::LogError("Rigidbody2D: a velocity that is not a number was refused", this);
        return;
    }
    velocity_ = value;
}

void Rigidbody2D::OnEnable() { Physics2D::Register(this); }
void Rigidbody2D::OnDisable() { Physics2D::Unregister(this); }

} // namespace Zemble
