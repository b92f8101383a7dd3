#pragma once
// BoxCollider2D: a flat box of `size` around the offset.
#include "platform/engine/physics/Collider2D.h"

namespace Zemble {

class BoxCollider2D : public Collider2D {
    ZEMBLE_COMPONENT(BoxCollider2D, Collider2D)
public:
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& value) { size_ = value; }
    Vector2 WorldHalfExtents() const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

} // namespace Zemble
