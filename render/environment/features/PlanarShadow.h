#pragma once
// Draws the "PlanarShadow" passes of characters in the PlanarShadow rendering layer, flattened
// onto their ground plane by the shader.
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class PlanarShadow : public IFeature {
public:
    PlanarShadow();

    std::vector<Zemble::ShaderTagId> shaderTagIdList;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }

    void DrawPlanarShadows(PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP
