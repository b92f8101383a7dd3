/*
 * Prepares the material, property block, LOD tables and collider that the derived layer renderers
 * draw with. SetupMaterial writes the layer's textures to the material and the lighting to the
 * property block, reaching the derived class through the virtual ApplyLightmap and
 * ApplyReflectionProbes. BuildMeshLods and BuildShaderLods turn the terrain settings into
 * fixed-size tables. UpdateCollider works only while isDirty is set, so a derived class has to
 * clear the flag after that call, not before.
 */
#include "render/modules/terrain/TerrainLayerRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Resources.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/TerrainCollider.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainLayer.h"
#include "render/modules/terrain/TerrainMeshUtility.h"
#include "render/modules/terrain/TerrainShaderID.h"
#include "render/pipeline/passes/ForwardLight.h"
#include "render/pipeline/frame/LightProbeUtility.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/ReflectionProbeUtility.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {
const Zemble::PropertyId kLightmap("zemble_Lightmap");
const Zemble::PropertyId kLightmapST("zemble_LightmapST");
constexpr const char* kLightmapOn = "LIGHTMAP_ON";

// Counts the shifts until v is 0, starting from -1: 40 takes six shifts and gives 5. Zero and
// negative values give 0 rather than -1, so the result can serve as a shift count.
int32_t FloorLog2(int32_t v) {
    int32_t r = -1;
    while (v > 0) v >>= 1, ++r;
    return std::max(r, 0);
}
} // namespace

TerrainLayerRenderer::TerrainLayerRenderer(TerrainLayer& layer, SRPTerrainData& terrainData) : terrainData(&terrainData), layer(&layer) {}

TerrainLayerRenderer::~TerrainLayerRenderer() = default;

void TerrainLayerRenderer::Dispose() {
    // An override material belongs to the terrain data, so only a material created by the renderer
    // is destroyed; the reference is dropped in both cases.
    if (material && !usesOverrideMaterial) Zemble::Object::DestroyImmediate(material.get());
    material = {};
    if (colliderData) Zemble::Object::DestroyImmediate(colliderData.get());
    colliderData = {};
}

void TerrainLayerRenderer::EnsureMaterial(PipelineContext& context) {
    // The choice is kept while the reference is valid, so a changed override or patch shader is
    // not picked up before Dispose has dropped the material.
    if (material) return;
    if (terrainData->overrideMaterial) {
        material = terrainData->overrideMaterial;
        usesOverrideMaterial = true;
    } else {
        Zemble::Shader* shader = context.terrainSetting ? context.terrainSetting->patch.shader.get() : nullptr;
        material = Zemble::Material::Create(shader);
        usesOverrideMaterial = false;
    }
    material->SetEnableInstancing(true);
}

void TerrainLayerRenderer::SetupMaterial(PipelineContext& context, Zemble::MeshRenderer* renderer, bool sampleLightProbe) {
    // Cleared first because the later steps only add values: when a lightmap goes away,
    // SetLightmapKeyword turns the keyword off but does not take the texture out of the block.
    propertyBlock.Clear();
    if (material) {
        material->SetTexture(TerrainShaderID::SplatControl, layer->splatControlTexture.get());
        material->SetTexture(TerrainShaderID::SplatID, layer->splatIdTexture.get());
        material->SetTexture(TerrainShaderID::MaskTexture, layer->maskTexture.get());
        material->SetFloat(TerrainShaderID::Transition, layer->terrainTransition);
        material->SetMatrix(TerrainShaderID::PatchMatrix, Zemble::Matrix4x4::identity);
        terrainData->terrainSplats.Apply(*material);
    }
    ApplyLightmap(renderer);
    ApplyReflectionProbes(context, renderer);
    ForwardLight::SetPerDrawLightData(propertyBlock);
    // The probes are sampled at one point, the layer object's position, or the zero vector when
    // the object is not found.
    if (sampleLightProbe) {
        Zemble::GameObject* go = layer->layerObject();
        LightProbeUtility::ApplyLightProbe(go ? go->transform()->position() : Zemble::Vector3(), propertyBlock);
    }
}

void TerrainLayerRenderer::SetLightmapKeyword(Zemble::Texture2D* lightmap, const Zemble::Vector4& scaleOffset) {
    if (lightmap) {
        propertyBlock.SetTexture(kLightmap, lightmap);
        propertyBlock.SetVector(kLightmapST, scaleOffset);
        if (material) material->EnableKeyword(kLightmapOn);
    } else if (material) {
        material->DisableKeyword(kLightmapOn);
    }
}

void TerrainLayerRenderer::ApplyLightmap(Zemble::MeshRenderer*) {
    if (!lightmaps || isDirty) lightmaps = Zemble::LightmapSettings::lightmaps();
    const int32_t index = terrainData->lightmapIndex;
    // A negative index or one past the end of the list gives a null map, which makes
    // SetLightmapKeyword turn the lightmap keyword off.
    Zemble::Texture2D* map = index >= 0 && size_t(index) < lightmaps->size() ? (*lightmaps)[size_t(index)].lightmapColor.get() : nullptr;
    SetLightmapKeyword(map, terrainData->lightmapScaleOffset);
}

void TerrainLayerRenderer::ApplyReflectionProbes(PipelineContext& context, Zemble::MeshRenderer*) {
    ReflectionProbeUtility::ApplyVisibleReflectionProbes(context, propertyBlock);
}

void TerrainLayerRenderer::SetReflectionProbe(const Zemble::VisibleReflectionProbe& probe, int slot, float weight) {
    ReflectionProbeUtility::ApplyReflectionProbe(propertyBlock, probe, slot, weight);
}

void TerrainLayerRenderer::UpdateCollider(Zemble::Mesh*) {
    if (!isDirty) return;
    Zemble::GameObject* go = layer->layerObject();
    if (!go) return;
    // The object keeps one kind of collider, so a mesh collider left by the baked-mesh path goes
    // before the terrain collider is fetched or added. TerrainLayerMeshRendererCPU does the
    // reverse.
    if (auto* meshCollider = go->GetComponent<Zemble::MeshCollider>()) Zemble::Object::DestroyImmediate(meshCollider);
    auto* collider = go->GetComponent<Zemble::TerrainCollider>();
    if (!collider) collider = go->AddComponent<Zemble::TerrainCollider>();
    // Each collider gets its own copy of the shipped terrain-edit data: one shared object
    // would make every terrain meet the heights of the last one set up.
    if (!colliderData) {
        auto* shipped = Zemble::Resources::Load<Zemble::TerrainData>(kTerrainEditResource);
        colliderData = shipped ? Zemble::Object::Instantiate(shipped) : Zemble::Object::Create<Zemble::TerrainData>();
        colliderData->SetName(kTerrainEditResource);
    }
    const HeightGrid& grid = terrainData->heightmap.GetCollisionHeights();
    colliderData->SetSize(terrainData->terrainSize);
    colliderData->SetHeightmapResolution(terrainData->heightmap.heightmapResolution);
    colliderData->SetHeights(0, 0, grid.rows, grid.columns, grid.values);
    collider->SetTerrainData(colliderData.get());
}

int32_t TerrainLayerRenderer::PatchResolution() const {
    const int32_t side = std::max(1, std::min(terrainData->patchSize.x, terrainData->patchSize.y));
    // A patch of 48 by 40 goes by its smaller side, 40, and yields 1 << 5 = 32. A side of 0 or
    // less counts as 1.
    return int32_t(1) << FloorLog2(side);
}

void TerrainLayerRenderer::BuildMeshLods(PipelineContext& context) {
    meshLodSettings.fill(Zemble::Vector4());
    patchMeshes.clear();
    const int32_t c = PatchResolution();
    const int32_t maxLevel = FloorLog2(c);
    const PatchSetting* patch = context.terrainSetting ? &context.terrainSetting->patch : nullptr;
    const int32_t n = patch && patch->useMeshLod ? std::min<int32_t>(6, int32_t(patch->patchMeshLods.size())) : 0;
    meshLodCount = 0;
    // Missing settings, a disabled mesh LOD or an empty list go straight to the single-mesh
    // fallback without a log message.
    bool fallback = n == 0;
    for (int32_t i = 0; i < n && !fallback; ++i) {
        const PatchMeshLod& e = patch->patchMeshLods[size_t(i)];
        if (e.level < 0) {
            Zemble::Debug::LogError("[TerrainLayerRender] TerrainSetting中的Patch LOD等级设置无效，将不会开启Patch LOD! ");
            fallback = true;
            break;
        }
        // Level and cameraDistance must rise strictly from entry to entry, while height may stay
        // equal or fall. One violation drops the whole table, including the meshes already added,
        // since the fallback below replaces patchMeshes.
        if (i > 0) {
            const PatchMeshLod& p = patch->patchMeshLods[size_t(i - 1)];
            const char* error = nullptr;
            if (e.level <= p.level) {
                error = "[TerrainLayerRender] TerrainSetting中的Patch LOD参数设置无效，将不会开启Patch LOD!  level必须从小到大";
            } else if (e.cameraDistance <= p.cameraDistance) {
                error = "[TerrainLayerRender] TerrainSetting中的Patch LOD参数设置无效，将不会开启Patch LOD!  cameraDistance必须从小到大 ";
            } else if (e.height > p.height) {
                error = "[TerrainLayerRender] TerrainSetting中的Patch LOD参数设置无效，将不会开启Patch LOD! height必须从大到小";
            }
            if (error) {
                Zemble::Debug::LogError(error);
                fallback = true;
                break;
            }
        }
        // A level above maxLevel would shift the resolution down to 0. With a resolution of 16,
        // maxLevel is 4, so levels 0, 2 and 5 keep the first two entries, with mesh resolutions 16
        // and 4. If the very first entry is too high, the fallback is used.
        if (e.level > maxLevel) {
            Zemble::Debug::LogWarning(Zemble::Format("[TerrainLayerRender] TerrainSetting中的Patch LodLevel超过PatchLodlevel，该Lod值将不起作用, {0} {1}",
                                                     e.level, maxLevel));
            if (meshLodCount > 0) break;
            fallback = true;
            break;
        }
        patchMeshes.emplace_back(TerrainMeshUtility::GetPatchMesh(terrainData->patchSize.x, c >> e.level, true));
        meshLodSettings[size_t(i)] = Zemble::Vector4(float(e.level), e.cameraDistance, e.height, 0);
        ++meshLodCount;
    }
    if (fallback) {
        // The table then stands for one mesh at full patch resolution, so patchMeshes is never
        // empty after this method and draw arrays can be sized from it.
        meshLodSettings.fill(Zemble::Vector4(0, 0, kNoLodHeight, 0));
        meshLodCount = 1;
        patchMeshes.assign(1, Zemble::Ref<Zemble::Mesh>(TerrainMeshUtility::GetPatchMesh(terrainData->patchSize.x, c, true)));
    }
}

void TerrainLayerRenderer::BuildShaderLods(PipelineContext& context) {
    const PatchSetting* patch = context.terrainSetting ? &context.terrainSetting->patch : nullptr;
    const int32_t n = patch && patch->useShaderLod ? std::min<int32_t>(3, int32_t(patch->patchShaderLods.size())) : 0;
    if (n == 0) {
        shaderLodSettings.fill(Zemble::Vector4(0, float(PatchShaderLod::KEYWORD_ENABLE_ALL), 0, 0));
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const PatchShaderLod& e = patch->patchShaderLods[size_t(i)];
        // A negative value selects all keywords and is replaced by KEYWORD_ENABLE_ALL before the
        // bits are stored as a float.
        const int32_t bits = int32_t(e.supportShaderVariant) < 0 ? PatchShaderLod::KEYWORD_ENABLE_ALL : int32_t(e.supportShaderVariant);
        shaderLodSettings[size_t(i)] = Zemble::Vector4(e.cameraDistance, float(bits), 0, 0);
    }
}

ShaderKeywordFlag TerrainLayerRenderer::GetKeywordMask() const {
    ShaderKeywordFlag mask = terrainData->terrainSplats.GetKeywordFlags();
    // The hole flag depends on this layer's own mask texture, while the other flags come from the
    // splats held by the terrain data.
    if (layer->maskTexture) mask = mask | ShaderKeywordFlag::EnableHole;
    return mask;
}

} // namespace Vesk::Rendering::SRP::Terrain
