#pragma once
// Depth of field: blurs the picture by a circle of confusion from scene depth, as a Gaussian
// near/far ramp or with bokeh kernels of four sizes.
#include "platform/engine/core/RenderTextureFormat.h"
#include "render/pipeline/passes/post/DepthOfField.h"
#include "render/pipeline/passes/post/IPost.h"
#include "render/pipeline/passes/post/StackComponent.h"

namespace Vesk::Rendering::SRP {

class DepthOfFieldPost : public IPost {
public:
    enum class Pass : int32_t {
        CoCCalculation = 0,
        FragPrefilter = 1,
        FragBlurH = 2,
        FragBlurV = 3,
        FragComposite = 4,
        FragCoCNew = 5,
        FragPrefilterNew = 6,
        FragCombineNew = 7,
        BokehSmallKernel = 8,
        BokehMediumKernel = 9,
        BokehLargeKernel = 10,
        BokehVeryLargeKernel = 11,
        PostFilter = 12,
        AfterAOBlur = 13
    };
    static constexpr float kFilmHeight = 0.024f;

    explicit DepthOfFieldPost(Zemble::VolumeStack& stack);

    bool IsActive(PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::IncludeTransparentDepthMap; }
    PostProcessingFlag GetPostFlag() const override { return PostProcessingFlag::DepthOfField; }
    void Execute(ProcessStep step, PipelineContext& context) override;

    static Zemble::Vector4 GaussianCoCParams(const DepthOfField& settings, int32_t width);
    static Zemble::Vector4 KernelCoCParams(const DepthOfField& settings, int32_t width, int32_t height);
    bool supportsR16() const { return supportsR16_; }
    // The circle-of-confusion textures' format: R16 where the device has it, else R8.
    Zemble::RenderTextureFormat cocFormat() const { return supportsR16_ ? Zemble::RenderTextureFormat::R16 : Zemble::RenderTextureFormat::R8; }

private:
    void Gaussian(PipelineContext& context);
    void Kernels(PipelineContext& context);

    StackComponent<DepthOfField> depthOfField_;
    DepthOfField* settings_ = nullptr;
    bool supportsR16_ = false;
};

} // namespace Vesk::Rendering::SRP
