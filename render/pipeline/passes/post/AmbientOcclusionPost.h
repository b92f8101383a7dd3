#pragma once
// Screen-space ambient occlusion from scene depth, blurred at its own resolution and
// composited over the intermediate colour texture.
#include "render/pipeline/passes/post/AmbientOcclusion.h"
#include "render/pipeline/passes/post/IPost.h"
#include "render/pipeline/passes/post/StackComponent.h"

namespace Vesk::Rendering::SRP {

class AmbientOcclusionPost : public IPost {
public:
    explicit AmbientOcclusionPost(Zemble::VolumeStack& stack);

    bool IsActive(PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::IncludeTransparentDepthMap; }
    PostProcessingFlag GetPostFlag() const override { return PostProcessingFlag::AmbientOcclusion; }
    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    StackComponent<AmbientOcclusion> occlusion_;
    AmbientOcclusion* settings_ = nullptr;
};

} // namespace Vesk::Rendering::SRP
