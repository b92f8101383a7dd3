#pragma once
// Draws nothing: registered for a camera, it makes the pipeline render that camera's depth map.
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class DepthMapFeature : public IFeature {
public:
    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::DepthMap; }
};

} // namespace Vesk::Rendering::SRP
