#pragma once
// UIVertex: one vertex of a UI mesh, fields in the order the mesh effects rely on.
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

struct UIVertex {
    Vector3 position;
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0;
    Vector4 uv1;
    Vector4 uv2;
    Vector4 uv3;

    static const UIVertex simpleVert;
};

inline constexpr UIVertex UIVertex::simpleVert{};

} // namespace Zemble
