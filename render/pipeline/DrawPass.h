#pragma once
// Step 11: the opaque, sky, module and transparent draws, with the depth map of step 10. It
// takes part in the frame and needs nothing of a camera yet.
#include "render/pipeline/AttributeFlag.h"
#include "render/pipeline/DepthMap.h"
#include "render/pipeline/IExecute.h"

namespace Vesk::Rendering::SRP {

class DrawPass : public IExecute {
public:
    explicit DrawPass(DepthMap* depthMap) : depthMap_(depthMap) {}
    void Execute(ProcessStep, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) { return AttributeFlag::None; }

private:
    DepthMap* depthMap_;
};

} // namespace Vesk::Rendering::SRP
