#pragma once
// Step 5: the camera and intermediate render targets. It takes part in the frame but draws nothing yet.
#include "render/pipeline/AttributeFlag.h"
#include "render/pipeline/IExecute.h"

namespace Vesk::Rendering::SRP {

class RenderTarget : public IExecute {
public:
    void Execute(ProcessStep, PipelineContext&) override {}
};

} // namespace Vesk::Rendering::SRP
