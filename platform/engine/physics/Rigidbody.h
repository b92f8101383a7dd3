#pragma once
// Rigidbody: moves its object (and the colliders under it) by velocity, gravity and forces
// each fixed step. A body meets static and kinematic colliders: it is pushed out of them, and
// loses the velocity into them (friction and bounce from the combined materials). Bodies do
// not meet each other, and contacts do not turn them.
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

// Which position axes a body may not move along (rotation is never driven here).
enum RigidbodyConstraints : int {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

class Rigidbody : public Component {
    ZEMBLE_COMPONENT(Rigidbody, Component)
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Values of 0 or less, or not numbers, are refused with an error.
    void SetMass(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value) { useGravity_ = value; }
    // A kinematic body moves only by MovePosition or its transform; it pushes, is not pushed.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }
    int constraints() const { return constraints_; }
    void SetConstraints(int value) { constraints_ = value; }
    // All three rotation axes frozen (bodies are never turned by contacts; kept as data).
    bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
    void SetFreezeRotation(bool value) { constraints_ = value ? constraints_ | FreezeRotation : constraints_ & ~FreezeRotation; }
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }

    const Vector3& velocity() const { return velocity_; }
    // A velocity that is not a number is refused with an error.
    void SetVelocity(const Vector3& value);
    // The body's own position (the last step's); the transform shows the interpolated one.
    Vector3 position() const;

    // Taken at the next step: Force (mass-scaled, over the step), Acceleration (over the step),
    // Impulse (mass-scaled, at once), VelocityChange (at once).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Moves the body to `position` at the next step (through what lies between).
    void MovePosition(const Vector3& position);
    bool IsSleeping() const { return false; }

private:
    friend class Physics;
    friend struct PhysicsInternals;
    void OnEnable() override;
    void OnDisable() override;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = 0;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    Vector3 velocity_;

    // Step state (physics use).
    bool registered_ = false;
    bool hasPose_ = false;
    Vector3 stepPosition_;      // after the last step
    Vector3 previousPosition_;  // before it
    Vector3 writtenPosition_;   // what physics last put on the transform
    Vector3 forceAccel_;        // accelerations over the next step
    Vector3 velocityChange_;    // taken at once at the next step
    bool movePending_ = false;
    Vector3 moveTarget_;
};

} // namespace Zemble
