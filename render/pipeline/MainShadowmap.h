#pragma once
// Step 8: the main light's shadow map. It takes part in the frame but renders nothing yet.
#include "render/pipeline/AttributeFlag.h"
#include "render/pipeline/IExecute.h"

namespace Vesk::Rendering::SRP {

class MainShadowmap : public IExecute {
public:
    void Execute(ProcessStep, PipelineContext&) override {}
};

} // namespace Vesk::Rendering::SRP
