#pragma once
// One footprint mesh per material, made on first use. A mesh that went with its scene is
// replaced by a new one at the next footprint of that material.
#include <map>

#include "framework/core/Singleton.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class Material;
}

namespace Takrel {

class Footprint;
class FootprintMesh;

class FootprintManager : public Singleton<FootprintManager> {
public:
    static constexpr int kRingSize = 64;

    void AddFootprint(const Zemble::Vector3& position, const Zemble::Vector3& forward, const Zemble::Vector3& right,
                      const Footprint* footprint);
    // The live mesh of a material, or null.
    FootprintMesh* MeshOf(const Zemble::Material* material) const;

private:
    // Keyed by the material's instance id, never reused as an address could be.
    std::map<int, Zemble::Ref<FootprintMesh>> footprintMeshes_;
};

} // namespace Takrel
