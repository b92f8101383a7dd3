#pragma once
// Draws the "ToonMask" passes into "_ToonMaskTex" (cleared to transparent black), depth-tested
// against the camera's depth, so later passes can tell where toon-shaded characters are.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class ToonMask : public IFeature {
public:
    ToonMask();

    RenderTargetHandle rtHandle;
    std::vector<Zemble::ShaderTagId> shaderTagIdList;
    int32_t layer = -1;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent, PipelineContext& context) override { DrawToonMask(context); }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }

    void DrawToonMask(PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP
