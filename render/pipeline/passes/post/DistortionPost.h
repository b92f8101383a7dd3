/*
 * Ties the volume stack's Distortion settings to the UberData it is given, with IsActive caching
 * the settings pointer that Execute later reads through.
 */
#pragma once
// The screen-wave distortion: only fills the uber pass's distortion fields.
#include "render/pipeline/passes/post/Distortion.h"
#include "render/pipeline/passes/post/IPost.h"
#include "render/pipeline/passes/post/StackComponent.h"
#include "render/pipeline/passes/post/UberData.h"

namespace Vesk::Rendering::SRP {

class DistortionPost : public IPost {
public:
    DistortionPost(Zemble::VolumeStack& stack, UberData& data) : distortion_(stack), data_(data) {}

    bool IsActive(PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }
    PostProcessingFlag GetPostFlag() const override { return PostProcessingFlag::Distortion; }
    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    StackComponent<Distortion> distortion_;
    // Held by reference, so the data must outlive this effect; PostProcessing declares its
    // UberData before the effect list and so destroys it later.
    UberData& data_;
    Distortion* settings_ = nullptr;
};

} // namespace Vesk::Rendering::SRP
