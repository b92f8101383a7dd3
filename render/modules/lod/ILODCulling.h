#pragma once
// A scene's level-of-detail culling object, driven by the LOD module once per camera.
namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::LOD {

class ILODCulling {
public:
    virtual ~ILODCulling() = default;
    // The LOD settings changed: rework what depends on them.
    virtual void MarkDirty() = 0;
    virtual void Cull(PipelineContext& context) = 0;
    virtual void Dispose() = 0;
};

} // namespace Vesk::Rendering::SRP::LOD
