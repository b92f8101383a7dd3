#pragma once
// Step 1: refreshes the HUD followers and HUD graphics once per frame before any camera, and
// disposes them with the pipeline.
#include "render/pipeline/IExecute.h"

namespace Vesk::Rendering::SRP {

class HUDDraw : public IExecute {
public:
    void Execute(ProcessStep step, PipelineContext& context) override;
};

} // namespace Vesk::Rendering::SRP
