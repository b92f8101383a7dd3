/*
 * Applies visibility and level decisions to one scene renderer, remembering the last state so that
 * repeated calls leave the engine objects' mask, mesh and light-map placement untouched.
 */
#include "render/modules/lod/LODRenderer.h"

#include "framework/core/IntRange.h"
#include "platform/engine/core/GameObject.h"
#include "render/modules/lod/ILodLevelListener.h"

namespace Vesk::Rendering::SRP::LOD {

bool LODRenderer::IsInvalid() const { return !meshFilter || !meshRenderer || !originalMesh; }

void LODRenderer::SetVisible(bool visible) {
    if (isVisible == visible) return;
    isVisible = visible;
    if (meshRenderer) meshRenderer->renderingLayerMask = visible ? renderingLayerMask : 0u;
}

void LODRenderer::SetMesh(Zemble::Mesh* mesh, int32_t level, int32_t lightmapOffset) {
    if (!meshFilter || !meshRenderer) return;
    if (meshFilter->sharedMesh.get() != mesh) {
        meshFilter->sharedMesh = mesh;
        // A level without a light-map entry, or a negative one, still swaps the mesh but keeps the
        // previous index and scale-offset.
        if (level >= 0 && size_t(level) < lightMapInfos.lightMapInfos.size()) {
            const LightMapInfo& info = lightMapInfos.lightMapInfos[size_t(level)];
            meshRenderer->lightmapIndex = Takrel::SaturatingAdd(lightmapOffset, info.lightMapIndex);
            meshRenderer->lightmapScaleOffset = info.lightmapScaleOffset;
        }
    }
    lodLevel = level;
    // Runs even when the mesh was already set, so the listener must accept the same level
    // repeatedly.
    if (auto* listener = meshRenderer->gameObject()->GetComponent<ILodLevelListener>()) listener->SetLodLevel(level);
}

} // namespace Vesk::Rendering::SRP::LOD
