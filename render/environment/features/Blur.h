#pragma once
// A two-pass separable blur of the current colour target with the pipeline's blur material,
// vertical then horizontal, in place or into a given target.
#include <optional>

#include "platform/engine/render/RenderTargetIdentifier.h"
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class Blur : public IFeature {
public:
    Blur();

    float blurSize = 3.0f;
    RenderTargetHandle rtHandle;
    int32_t offsetsId = 0;
    // Unset: the blurred picture replaces the current colour target.
    std::optional<Zemble::RenderTargetIdentifier> renderTarget;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override {
        return renderTarget ? AttributeFlag::Intermediate : AttributeFlag::Intermediate | AttributeFlag::SingleInPassEvent;
    }
};

} // namespace Vesk::Rendering::SRP
