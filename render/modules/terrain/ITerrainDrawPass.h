#pragma once
// What every layer renderer and detail renderer offers the terrain module, and the culling
// pass of a terrain's details.
namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Terrain {

class ITerrainDrawPass {
public:
    virtual ~ITerrainDrawPass() = default;
    // The renderer rebuilds its derived data before its next use.
    virtual void MarkDirty() = 0;
    virtual void BeginCamera(PipelineContext& context) = 0;
    virtual void Draw(PipelineContext& context) = 0;
    virtual void EndCamera(PipelineContext& context) = 0;
    virtual void Dispose() = 0;
    // Details are drawn before the surface under them.
    virtual bool IsDetailRenderer() const { return false; }
};

class ITerrainCullingPass {
public:
    virtual ~ITerrainCullingPass() = default;
    virtual void Cull(PipelineContext& context) = 0;
};

} // namespace Vesk::Rendering::SRP::Terrain
