/*
 * Links a terrain layer to its scene object and manages the life of its renderer. The object is
 * remembered both as a reference and as a hierarchy path, so it can be found again by path when
 * the reference is empty. CreateRenderer picks a renderer from the draw type and registers it with
 * Terrains, and ReleaseRenderer undoes both.
 */
#include "render/modules/terrain/TerrainLayer.h"

#include "render/modules/terrain/TerrainLayerMeshRendererCPU.h"
#include "render/modules/terrain/TerrainLayerObjectProxy.h"
#include "render/modules/terrain/TerrainLayerRendererCPU.h"
#include "render/modules/terrain/TerrainLayerRendererGPU.h"
#include "render/modules/terrain/TerrainUtility.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "render/pipeline/settings/TerrainSetting.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP::Terrain {

Zemble::GameObject* TerrainLayer::layerObject() {
    if (!_layerObject) _layerObject = Zemble::GameObject::Find(layerPath);
    return _layerObject.get();
}

void TerrainLayer::SetLayerObject(Zemble::GameObject* object) {
    _layerObject = object;
    layerPath = TerrainUtility::GetHierarchyPath(object, "/");
    if (!object) return;
    // The proxy is reused if present, so setting the same object again adds no second one.
    auto* proxy = object->GetComponent<TerrainLayerObjectProxy>();
    if (!proxy) proxy = object->AddComponent<TerrainLayerObjectProxy>();
    proxy->orignalLayerPath = layerPath;
}

void TerrainLayer::CreateRenderer(SRPTerrainData& terrainData) {
    if (terrainRenderer) return;
    switch (drawDrivenType) {
    case TerrainDrawDrivenType::CPUDriven: terrainRenderer = std::make_shared<TerrainLayerMeshRendererCPU>(*this, terrainData); break;
    case TerrainDrawDrivenType::GPUDriven: {
        VeskRenderPipelineAsset* asset = SRPEngine::GetPipelineAsset();
        // GPU culling needs compute support and the pipeline setting; if either is absent, the
        // layer falls back to the CPU renderer.
        const bool gpu = SystemInfos::SupportsComputeShaders() && asset && asset->terrainSetting && asset->terrainSetting->patch.useGPUDriven;
        if (gpu) {
            terrainRenderer = std::make_shared<TerrainLayerRendererGPU>(*this, terrainData);
        } else {
            terrainRenderer = std::make_shared<TerrainLayerRendererCPU>(*this, terrainData);
        }
        break;
    }
    default: return;
    }
    Terrains::Instance().AddDrawPass(terrainRenderer.get());
}

void TerrainLayer::ReleaseRenderer() {
    if (!terrainRenderer) return;
    // Terrains was given a raw pointer, so it must be removed before the renderer is disposed and
    // released.
    Terrains::Instance().RemoveDrawPass(terrainRenderer.get());
    terrainRenderer->Dispose();
    terrainRenderer.reset();
}

} // namespace Vesk::Rendering::SRP::Terrain
