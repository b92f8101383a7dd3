#pragma once
// One renderer as the LOD culling kernel reads it (44 bytes): its index, the screen size below
// which it is culled, its world box and up to three level thresholds in pixels.
#include <cstdint>

#include "platform/engine/math/Vector3.h"

namespace Vesk::Rendering::SRP::LOD {

struct CullingObjectDataCS {
    int32_t index = 0;
    float cullSize = 0.0f;
    Zemble::Vector3 center;
    Zemble::Vector3 extents;
    Zemble::Vector3 lodThresholds;  // x, y, z: levels 0, 1, 2; unset ones stay 0
};
static_assert(sizeof(CullingObjectDataCS) == 44, "the kernel reads 44-byte records");

} // namespace Vesk::Rendering::SRP::LOD
