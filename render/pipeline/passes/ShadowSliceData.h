#pragma once
// One shadow cascade: its matrices and its tile of the atlas.
#include <cstdint>

#include "platform/engine/math/Matrix4x4.h"

namespace Vesk::Rendering::SRP {

struct ShadowSliceData {
    Zemble::Matrix4x4 viewMatrix;
    Zemble::Matrix4x4 projectionMatrix;
    Zemble::Matrix4x4 shadowTransform;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t resolution = 1024;

    ShadowSliceData() { Clear(); }
    void Clear() {
        viewMatrix = projectionMatrix = shadowTransform = Zemble::Matrix4x4::identity;
        offsetX = offsetY = 0;
        resolution = 1024;
    }
};

} // namespace Vesk::Rendering::SRP
