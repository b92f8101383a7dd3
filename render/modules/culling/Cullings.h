#pragma once
// Step 6 of the frame: owns the Hi-Z generator, asks the main camera for its depth map while
// Hi-Z is on, builds the pyramid after the transparents and lets it go when the pipeline ends.
#include "render/modules/culling/HizGenerator.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/settings/AttributeFlag.h"

namespace Vesk::Rendering::SRP::Culling {

class Cullings : public IExecute {
public:
    static Cullings& Instance();

    Cullings();
    void Execute(ProcessStep step, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext& context);
    void GenerateHiZ(PipelineContext& context) { hizGenerator.Generate(context); }

    HizGenerator hizGenerator;
};

} // namespace Vesk::Rendering::SRP::Culling
