#pragma once
// One scene renderer under LOD control: switches it between its full-detail mesh and streamed
// LOD meshes, sets the level's light-map placement, and hides it through its rendering-layer mask.
#include <cstdint>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/lod/SceneLODsDataRecords.h"

namespace Vesk::Rendering::SRP::LOD {

class LODRenderer {
public:
    int32_t index = 0;  // position in the scene's LOD data
    Zemble::Ref<Zemble::MeshFilter> meshFilter;
    Zemble::Ref<Zemble::MeshRenderer> meshRenderer;
    uint32_t renderingLayerMask = 0;  // as found when the record was built
    Zemble::Ref<Zemble::Mesh> originalMesh;  // level 0
    SceneLightMapInfo lightMapInfos;
    bool isVisible = true;
    int32_t lodLevel = 0;

    // The filter, the renderer or the full-detail mesh is gone.
    bool IsInvalid() const;
    // Leaves the mask alone when the state is unchanged, so others' changes survive.
    void SetVisible(bool visible);
    void SetMesh(Zemble::Mesh* mesh, int32_t level, int32_t lightmapOffset);
};

} // namespace Vesk::Rendering::SRP::LOD
