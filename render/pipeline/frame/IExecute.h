#pragma once
// A step of the frame: called at every ProcessStep with the pipeline's context.
#include "render/pipeline/frame/ProcessStep.h"

namespace Vesk::Rendering::SRP {

class PipelineContext;

class IExecute {
public:
    virtual ~IExecute() = default;
    virtual void Execute(ProcessStep step, PipelineContext& context) = 0;
};

} // namespace Vesk::Rendering::SRP
