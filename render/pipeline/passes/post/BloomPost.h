#pragma once
// Bloom: a mip pyramid of the bright parts of the picture, blurred down and back up; the
// result and its combination values go to the uber pass.
#include <array>

#include "platform/engine/render/RenderTargetIdentifier.h"
#include "render/pipeline/passes/post/Bloom.h"
#include "render/pipeline/passes/post/BloomConstantBuffer.h"
#include "render/pipeline/passes/post/DerivedValue.h"
#include "render/pipeline/passes/post/IPost.h"
#include "render/pipeline/passes/post/StackComponent.h"
#include "render/pipeline/passes/post/UberData.h"

namespace Vesk::Rendering::SRP {

class BloomPost : public IPost {
public:
    BloomPost(Zemble::VolumeStack& stack, UberData& data);

    bool IsActive(PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }
    PostProcessingFlag GetPostFlag() const override { return PostProcessingFlag::Bloom; }
    void Execute(ProcessStep step, PipelineContext& context) override;

    // The pyramid's start size and depth for a camera size and the asset's settings.
    static void GetPyramid(int32_t cameraWidth, int32_t cameraHeight, int32_t prefilterPercent, int32_t pyramidSize, int32_t& width,
                           int32_t& height, int32_t& iterations);
    // Scale (x, y) and offset (z, w) that fit a dirt texture of that size to the screen.
    static Zemble::Vector4 LensDirtFit(float screenWidth, float screenHeight, float dirtWidth, float dirtHeight);

private:
    StackComponent<Bloom> bloom_;
    UberData& data_;
    Bloom* settings_ = nullptr;
    DerivedValue<float, float> linearThreshold_;
    // The pyramid's temporaries as targets, made once.
    std::array<Zemble::RenderTargetIdentifier, BloomConstantBuffer::maxPyramidLevels> upTargets_, downTargets_;
    DerivedValue<Zemble::Color, Zemble::Color> linearTint_;
};

} // namespace Vesk::Rendering::SRP
