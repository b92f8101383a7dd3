/*
 * Draws a terrain layer from the mesh its scene object already carries. Draw takes the object over
 * by zeroing its renderer's layer mask, fills the material and property block through the base
 * class's SetupMaterial, which calls back into the lightmap and probe overrides here, and then
 * issues one DrawMesh. Dispose gives the mask back; until then the object shows up only through
 * this class.
 */
#include "render/modules/terrain/TerrainLayerMeshRendererCPU.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/TerrainCollider.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainLayer.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Terrain {

void TerrainLayerMeshRendererCPU::Draw(PipelineContext& context) {
    Zemble::GameObject* go = layer->layerObject();
    if (!go || !go->activeInHierarchy()) return;
    auto* renderer = go->GetComponent<Zemble::MeshRenderer>();
    auto* filter = go->GetComponent<Zemble::MeshFilter>();
    if (!renderer || !filter || !filter->sharedMesh) return;
    // The mask is saved only while it is nonzero, since it is overwritten right after: with a mask
    // of 5 the first draw saves 5, and the next one reads 0 and leaves the saved 5 alone.
    if (savedRenderingLayerMask == 0 && renderer->renderingLayerMask != 0) {
        meshRenderer = renderer;
        savedRenderingLayerMask = renderer->renderingLayerMask;
    }
    // The pipeline's own draws skip a mask of 0, so the object is drawn only here.
    renderer->renderingLayerMask = 0;
    // Created here rather than through EnsureMaterial, so the terrain data's override material
    // plays no part and instancing stays off for the single DrawMesh. As usesOverrideMaterial is
    // false, Dispose destroys this material.
    if (!material) {
        Zemble::Shader* shader = context.terrainSetting ? context.terrainSetting->patch.shader.get() : nullptr;
        material = Zemble::Material::Create(shader);
        material->SetEnableInstancing(false);
        usesOverrideMaterial = false;
    }
    if (!HasDrawableMaterial()) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("TerrainLayer");
    SetupMaterial(context, renderer, true);
    UpdateCollider(filter->sharedMesh.get());
    cmd->DrawMesh(filter->sharedMesh.get(), go->transform()->localToWorldMatrix(), material.get(), 0, 0, &propertyBlock);
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
    // Cleared only at the end because UpdateCollider does nothing unless isDirty is set; a draw
    // that returned early leaves the collider update pending.
    isDirty = false;
}

void TerrainLayerMeshRendererCPU::Dispose() {
    TerrainLayerRenderer::Dispose();
    if (meshRenderer && savedRenderingLayerMask != 0) meshRenderer->renderingLayerMask = savedRenderingLayerMask;
}

void TerrainLayerMeshRendererCPU::ApplyLightmap(Zemble::MeshRenderer* renderer) {
    Zemble::Texture2D* map = renderer ? Zemble::LightmapSettings::ColorAt(renderer->lightmapIndex) : nullptr;
    SetLightmapKeyword(map, renderer ? renderer->lightmapScaleOffset : Zemble::Vector4());
}

void TerrainLayerMeshRendererCPU::ApplyReflectionProbes(PipelineContext&, Zemble::MeshRenderer* renderer) {
    if (!renderer) return;
    renderer->GetClosestReflectionProbes(probeBlendInfos);
    int slot = 0;
    const float weight = probeBlendInfos.empty() ? 0.0f : probeBlendInfos.front().weight;
    // Fills at most two slots; entries without a probe or texture are skipped without using one
    // up. Both slots get the weight of the first entry in the list.
    for (const Zemble::ReflectionProbeBlendInfo& info : probeBlendInfos) {
        if (slot > 1) break;
        if (!info.probe || !info.probe->texture) continue;
        Zemble::VisibleReflectionProbe probe;
        probe.reflectionProbe = info.probe;
        probe.texture = info.probe->texture.get();
        probe.hdrData = info.probe->textureHDRDecodeValues;
        probe.bounds = info.probe->bounds();
        probe.center = info.probe->transform()->position();
        SetReflectionProbe(probe, slot++, weight);
    }
}

void TerrainLayerMeshRendererCPU::UpdateCollider(Zemble::Mesh* mesh) {
    if (!isDirty) return;
    Zemble::GameObject* go = layer->layerObject();
    if (!go) return;
    if (auto* terrain = go->GetComponent<Zemble::TerrainCollider>()) Zemble::Object::DestroyImmediate(terrain);
    auto* collider = go->GetComponent<Zemble::MeshCollider>();
    if (!collider) collider = go->AddComponent<Zemble::MeshCollider>();
    collider->SetSharedMesh(mesh);
}

} // namespace Vesk::Rendering::SRP::Terrain
