#pragma once
// Copies the current colour target into the global texture "_GrabTexture", which later shaders
// of the camera's frame sample; the frame goes on at its own size.
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class Grab : public IFeature {
public:
    Grab();

    RenderTargetHandle rtHandle;
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    // 0 until the component sets it; the format look-up passes 0 through as the engine's format 0.
    ColorRtForamt colorRtForamt = ColorRtForamt(0);

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate | AttributeFlag::SingleInPassEvent; }
};

} // namespace Vesk::Rendering::SRP
