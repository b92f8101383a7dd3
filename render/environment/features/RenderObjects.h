#pragma once
// The plain object draw: the opaque objects, the sky and the transparent objects of one layer
// mask in the Default rendering layer, with the "Forward" and "SRPDefaultUnlit" passes.
// Reflection replaces the two object draws.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class RenderObjects : public IFeature {
public:
    RenderObjects();

    int32_t layer = 0;
    std::vector<Zemble::ShaderTagId> shaderTagIdList;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }

    virtual void DrawObjects(PipelineContext& context);
    virtual void DrawOpaque(PipelineContext& context);
    virtual void DrawSkybox(PipelineContext& context);
    virtual void DrawTransparent(PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP
