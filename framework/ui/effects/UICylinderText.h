#pragma once
// Wraps a text around an upright cylinder: x along the surface becomes x and depth.
#include "framework/ui/effects/UIMeshEffect.h"

namespace Takrel {

class UICylinderText : public UIMeshEffect {
    ZEMBLE_COMPONENT(UICylinderText, UIMeshEffect)
public:
    float radius = 220.0f;

protected:
    // Works on the vertex set directly, one vertex at a time; radius 0 leaves the vertices.
    void Modify(Zemble::VertexHelper& vh) override;
};

} // namespace Takrel
