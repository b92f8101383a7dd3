#pragma once
// The base of the three detail renderers: the template's material, meshes and bounds, one
// world matrix per instance in tile order, and the tile arrays.
#include <utility>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "render/modules/terrain/ITerrainDrawPass.h"
#include "render/pipeline/settings/TerrainSetting.h"

namespace Zemble {
class CommandBuffer;
class MeshRenderer;
}

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrainData;
class TerrainDetailObj;

class TerrainDetailRenderer : public ITerrainDrawPass {
public:
    TerrainDetailRenderer(TerrainDetailObj& obj, SRPTerrainData& data);

    TerrainDetailObj* detailObj;
    // The terrain asset goes with its bundle, maybe before the renderers built for it.
    Zemble::Ref<SRPTerrainData> terrainData;
    Zemble::Ref<Zemble::Material> material;
    Zemble::Ref<Zemble::Mesh> meshLod0, meshLod1, meshLod2;
    Zemble::MaterialPropertyBlock propertyBlock;
    bool isDirty = true;
    Zemble::Vector3 boundsExtents;
    std::vector<Zemble::Matrix4x4> instanceMatrices;
    std::vector<int32_t> tileBornIndices;
    std::vector<Zemble::Vector4> tilePositions;
    std::vector<int32_t> tileCounters;
    Zemble::Bounds tileBounds;

    bool IsDetailRenderer() const override { return true; }
    void MarkDirty() override { isDirty = true; }
    void BeginCamera(PipelineContext&) override {}
    void Draw(PipelineContext&) override {}
    void EndCamera(PipelineContext&) override {}
    void Dispose() override {}

    // A template with a mesh renderer, its material and mesh, and per-instance lists as long
    // as the positions (shorter lists would read past them).
    bool IsValid() const;
    void BuildInstances(PipelineContext& context, bool storeTileIndex, int32_t tileSize);
    std::pair<int32_t, int32_t> GetLodCounts(const MeshLod& meshLod, const ShaderLod& shaderLod) const;
    void SetupLightProbe();
    void ApplyEffects(Zemble::CommandBuffer& cmd);

    // The template's first mesh renderer (itself or a child).
    Zemble::MeshRenderer* TemplateRenderer() const;
};

} // namespace Vesk::Rendering::SRP::Terrain
