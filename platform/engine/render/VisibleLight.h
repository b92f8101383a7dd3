#pragma once
// A light that culling found to touch the view, as the pipeline reads it.
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/Light.h"

namespace Zemble {

struct VisibleLight {
    Light* light = nullptr;
    LightType lightType = LightType::Point;
    Color finalColor{};
    Matrix4x4 localToWorldMatrix = Matrix4x4::identity;
    float range = 0.0f;
    float spotAngle = 0.0f;
};

} // namespace Zemble
