#pragma once
// The base of the three layer renderers: the terrain material and its per-draw block, the
// splat and layer textures, per-draw lighting, the patch LOD tables and the layer's collider.
#include <array>
#include <optional>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/physics/TerrainData.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "render/modules/terrain/ITerrainDrawPass.h"
#include "render/pipeline/settings/TerrainSetting.h"

namespace Zemble {
class MeshRenderer;
struct VisibleReflectionProbe;
}

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrainData;
class TerrainLayer;

class TerrainLayerRenderer : public ITerrainDrawPass {
public:
    static constexpr const char* kTerrainEditResource = "ZembleTerrainEdit";
    // The mesh-LOD entry that stands for "no patch LOD": level 0 at every distance and height.
    static constexpr float kNoLodHeight = 2147483648.0f;

    TerrainLayerRenderer(TerrainLayer& layer, SRPTerrainData& terrainData);
    ~TerrainLayerRenderer() override;

    // The terrain asset goes with its bundle, maybe before the renderers built for it.
    Zemble::Ref<SRPTerrainData> terrainData;
    TerrainLayer* layer;
    bool isDirty = true;
    bool usesOverrideMaterial = false;
    Zemble::Ref<Zemble::Material> material;
    Zemble::MaterialPropertyBlock propertyBlock;
    std::optional<std::vector<Zemble::LightmapData>> lightmaps;
    std::vector<Zemble::Ref<Zemble::Mesh>> patchMeshes;
    int32_t meshLodCount = 1;
    std::array<Zemble::Vector4, 6> meshLodSettings{};
    std::array<Zemble::Vector4, 3> shaderLodSettings{};
    // This renderer's own copy of the terrain-edit data its collider meets.
    Zemble::Ref<Zemble::TerrainData> colliderData;

    void MarkDirty() override { isDirty = true; }
    void BeginCamera(PipelineContext&) override {}
    void Draw(PipelineContext&) override {}
    void EndCamera(PipelineContext&) override {}
    void Dispose() override;

    void EnsureMaterial(PipelineContext& context);
    void SetupMaterial(PipelineContext& context, Zemble::MeshRenderer* renderer, bool sampleLightProbe);
    virtual void ApplyLightmap(Zemble::MeshRenderer* renderer);
    virtual void ApplyReflectionProbes(PipelineContext& context, Zemble::MeshRenderer* renderer);
    virtual void UpdateCollider(Zemble::Mesh* mesh);
    void SetReflectionProbe(const Zemble::VisibleReflectionProbe& probe, int slot, float weight);
    void BuildMeshLods(PipelineContext& context);
    void BuildShaderLods(PipelineContext& context);
    ShaderKeywordFlag GetKeywordMask() const;
    // Without a shader (no patch shader in the settings) nothing can be drawn.
    bool HasDrawableMaterial() const { return material && material->shader(); }

    // The largest power of two not above the smaller patch side.
    int32_t PatchResolution() const;

protected:
    void SetLightmapKeyword(Zemble::Texture2D* lightmap, const Zemble::Vector4& scaleOffset);
};

} // namespace Vesk::Rendering::SRP::Terrain
