#pragma once
// The shared base of a scene's CPU and GPU LOD culling objects: builds the renderer records
// from the scene's LOD data and applies visibility and levels, streaming meshes on demand.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"
#include "render/modules/lod/ILODCulling.h"
#include "render/modules/lod/LODRenderer.h"
#include "render/modules/lod/SceneLODsData.h"
#include "render/modules/lod/SceneLodMeshPool.h"

namespace Vesk::Rendering::SRP::LOD {

class SceneLodCulling : public ILODCulling {
public:
    // A renderer's world-space box.
    struct CullingBounds {
        Zemble::Vector3 center;
        Zemble::Vector3 extents;
    };

    SceneLodCulling(Zemble::GameObject* root, SceneLODsData* data, SceneLodMeshPool* meshPool);

    Zemble::Ref<Zemble::GameObject> root;
    Zemble::Ref<SceneLODsData> data;
    bool useEvaluate = true;
    bool isDirty = true;
    SceneLodMeshPool* meshPool = nullptr;          // the component's
    std::shared_ptr<std::vector<int32_t>> lightmapOffsets;  // the component's

    void Dispose() override {}
    void Cull(PipelineContext&) override {}
    // Every renderer shown again with its full-detail mesh.
    virtual void Restore() {}
    void MarkDirty() final { isDirty = true; }

    bool TrySetVisible(LODRenderer* renderer, bool visible);
    // True when the renderer's mesh changed.
    bool ApplyLevel(LODRenderer* renderer, int32_t level);
    void ShowAll(std::vector<LODRenderer>& renderers);
    void RestoreOriginalMeshes(std::vector<LODRenderer>& renderers);
    // False (with one "[SceneLOD]" error) when the data no longer matches the scene; the lists
    // keep what was built before the failing renderer.
    bool BuildRenderers(std::vector<LODRenderer>& renderers, std::vector<CullingBounds>& bounds);
    void SetRendererMesh(LODRenderer* renderer, Zemble::Mesh* mesh, int32_t level);
};

} // namespace Vesk::Rendering::SRP::LOD
