#pragma once
// Step 7: the camera's lights. It takes part in the frame but sets nothing up yet.
#include "render/pipeline/AttributeFlag.h"
#include "render/pipeline/IExecute.h"

namespace Vesk::Rendering::SRP {

class ForwardLight : public IExecute {
public:
    void Execute(ProcessStep, PipelineContext&) override {}
};

} // namespace Vesk::Rendering::SRP
