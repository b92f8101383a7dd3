#pragma once
// Rigidbody2D: a flat body moved by its velocity and gravity each fixed step; it makes its
// colliders meet triggers. Flat bodies are not pushed by colliders.
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

class Rigidbody2D : public Component {
    ZEMBLE_COMPONENT(Rigidbody2D, Component)
public:
    ~Rigidbody2D() override;
    const Vector2& velocity() const { return velocity_; }
    // A velocity that is not a number is refused with an error.
    void SetVelocity(const Vector2& value);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value) { gravityScale_ = value; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }

private:
    friend class Physics2D;
    void OnEnable() override;
    void OnDisable() override;
    Vector2 velocity_;
    float gravityScale_ = 1.0f;
    bool isKinematic_ = false;
    bool registered_ = false;
};

} // namespace Zemble
