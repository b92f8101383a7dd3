#pragma once
// Collider2D: the base of the flat shapes (in the x-y plane; rotation is not taken into
// account). Enough for trigger events between flat shapes and flat bodies.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

class Rigidbody2D;

class Collider2D : public Behaviour {
    ZEMBLE_COMPONENT(Collider2D, Behaviour)
public:
    ~Collider2D() override;
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    const Vector2& offset() const { return offset_; }
    void SetOffset(const Vector2& value) { offset_ = value; }
    Rigidbody2D* attachedRigidbody() const;

    // Half extents of the shape's box (circle: radius in both) and its centre, in world units.
    virtual Vector2 WorldHalfExtents() const = 0;
    Vector2 WorldCenter() const;
    virtual bool IsCircle() const { return false; }
    // Whether the two shapes overlap.
    bool Overlaps(const Collider2D& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    Vector2 Scale2() const;

    bool isTrigger_ = false;
    Vector2 offset_;

private:
    friend class Physics2D;
    bool registered_ = false;
};

} // namespace Zemble
