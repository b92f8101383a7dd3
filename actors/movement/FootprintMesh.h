#pragma once
// One material's footprints: a ring of quads in a single mesh, the oldest overwritten first.
// Vertices are world positions, so the object stays at the origin. The shader fades each quad
// from the time pair in the second texture channel.
#include <vector>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class Material;
}

namespace Takrel {

class Footprint;

class FootprintMesh : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(FootprintMesh, Zemble::ScriptBehaviour)
public:
    void Initialize(int maxCount, Zemble::Material* material);
    void AddFootprint(const Zemble::Vector3& position, const Zemble::Vector3& forward, const Zemble::Vector3& right,
                      const Footprint& footprint);

    Zemble::Mesh* mesh() const { return mesh_.get(); }
    int footprintIndex() const { return footprintIndex_; }
    int maxFootprints() const { return maxFootprints_; }

private:
    Zemble::Ref<Zemble::Mesh> mesh_;
    std::vector<Zemble::Vector3> vertices_;
    std::vector<Zemble::Vector3> normals_;
    std::vector<Zemble::Vector2> uvs_;
    std::vector<Zemble::Vector2> times_;
    std::vector<int> triangles_;
    int footprintIndex_ = 0;
    int maxFootprints_ = 64;
};

} // namespace Takrel
