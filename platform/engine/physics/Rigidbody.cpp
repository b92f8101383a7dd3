/*
 * Checks what callers ask of a body and stores it for the physics step. Input that is not finite
 * is logged and dropped, leaving the earlier value in place. Forces gather in two sums and a move
 * waits as one target, so nothing here touches the transform. Enabling the component registers it
 * with Physics, and disabling or destroying it takes it out.
 */
#include "platform/engine/physics/Rigidbody.h"

#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Zemble::Rigidbody, Zemble::ComponentOptions().DisallowMultiple(),
    ZEMBLE_FIELD_NAMED("m_Mass", mass_),
    ZEMBLE_FIELD_NAMED("m_Drag", drag_),
    ZEMBLE_FIELD_NAMED("m_UseGravity", useGravity_),
    ZEMBLE_FIELD_NAMED("m_IsKinematic", isKinematic_),
    ZEMBLE_FIELD_NAMED("m_Constraints", constraints_))

namespace Zemble {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

Rigidbody::~Rigidbody() {
    if (registered_) Physics::Unregister(this);
}

void Rigidbody::SetMass(float value) {
    // The negated comparison also catches NaN. Zero is refused because AddForce divides by the
    // mass.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Debug::LogError("Rigidbody: mass must be a number above 0", this);
        return;
    }
    mass_ = value;
}

void Rigidbody::SetDrag(float value) {
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Debug::LogError("Rigidbody: drag must be a number of 0 or more", this);
        return;
    }
    drag_ = value;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    if (!Finite(value)) {
        Debug::LogError("Rigidbody: a velocity that is not a number was refused", this);
        return;
    }
    velocity_ = value;
}

// Until a step has given the body a pose, its transform answers.
Vector3 Rigidbody::position() const { return hasPose_ ? stepPosition_ : transform()->position(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        Debug::LogError("Rigidbody: a force that is not a number was refused", this);
        return;
    }
    // With mass 2, a force of 10 adds an acceleration of 5 as Force, or a velocity change of 5 as
    // Impulse. Calls add up, and the mass is read now, so a later SetMass does not rescale them.
    switch (mode) {
    case ForceMode::Force: forceAccel_ += force / mass_; break;
    case ForceMode::Acceleration: forceAccel_ += force; break;
    case ForceMode::Impulse: velocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::MovePosition(const Vector3& target) {
    if (!Finite(target)) {
        Debug::LogError("Rigidbody: a position that is not a number was refused", this);
        return;
    }
    // A second call before the step replaces the first target.
    movePending_ = true;
    moveTarget_ = target;
}

void Rigidbody::OnEnable() { Physics::Register(this); }
void Rigidbody::OnDisable() { Physics::Unregister(this); }

} // namespace Zemble
