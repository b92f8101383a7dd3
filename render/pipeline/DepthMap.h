#pragma once
// Step 10: the scene depth map. It takes part in the frame and
// needs nothing of a camera yet.
#include "render/pipeline/AttributeFlag.h"
#include "render/pipeline/IExecute.h"

namespace Vesk::Rendering::SRP {

class DepthMap : public IExecute {
public:
    void Execute(ProcessStep, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) { return AttributeFlag::None; }
};

} // namespace Vesk::Rendering::SRP
