#pragma once
// One shadow atlas's cascades: world-to-shadow matrices (four and a no-op entry), the slices
// and the cascades' culling spheres.
#include <array>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"
#include "render/pipeline/passes/ShadowSliceData.h"

namespace Vesk::Rendering::SRP {

struct CSMData {
    std::array<Zemble::Matrix4x4, 5> worldToShadow{};
    std::array<ShadowSliceData, 4> slices{};
    std::array<Zemble::Vector4, 4> splitSpheres{};
};

} // namespace Vesk::Rendering::SRP
