#pragma once
// Takes the dome mesh of a sky-dome object once and widens its bounds so it is never culled.
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::Environment {

class SkyDomeMesh {
public:
    // True when domeMesh is set (already, or now from skyDome's mesh filter).
    static bool Ensure(const Zemble::Ref<Zemble::GameObject>& skyDome, Zemble::Ref<Zemble::Mesh>& domeMesh);
    static constexpr float kBoundsSize = 2e9f;
};

} // namespace Vesk::Rendering::Environment
