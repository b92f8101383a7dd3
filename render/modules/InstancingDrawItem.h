#pragma once
// One baked group of a scene: a mesh and material drawn at many transforms.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"

namespace Vesk::Rendering::SRP::Modules {

struct InstancingDrawItem {
    Zemble::Ref<Zemble::Mesh> mesh;
    Zemble::Ref<Zemble::Material> material;
    bool oddNegativeScaling = false;  // the transforms mirror the mesh
    std::vector<Zemble::Matrix4x4> matrices;
    int32_t lightmapIndex = -1;
    std::vector<Zemble::Vector4> lightmapScaleOffsets;  // one per instance
};

} // namespace Vesk::Rendering::SRP::Modules
