#pragma once
// Draws the "Outline" passes of renderers in the Outline rendering layer over the picture,
// opaque then transparent.
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class Outline : public IFeature {
public:
    Outline();

    std::vector<Zemble::ShaderTagId> shaderTagIdList;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }
};

} // namespace Vesk::Rendering::SRP
