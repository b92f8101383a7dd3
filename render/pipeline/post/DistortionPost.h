/*
 * Declares a post step that draws nothing itself and works through the UberData it shares with
 * UberPost.
 */
#pragma once
// The screen-wave distortion: only fills the uber pass's distortion fields.
#include "render/pipeline/post/Distortion.h"
#include "render/pipeline/post/IPost.h"
#include "render/pipeline/post/UberData.h"

namespace Zemble {
class VolumeStack;
}

namespace Vesk::Rendering::SRP {

class DistortionPost : public IPost {
public:
    // Both references are kept, so the stack and the data must outlive this object.
    DistortionPost(Zemble::VolumeStack& stack, UberData& data) : stack_(stack), data_(data) {}

    bool IsActive(PipelineContext& context) override;
    // UberPost gives up without an active intermediate colour texture, so the wave needs one
    // requested.
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }
    PostProcessingFlag GetPostFlag() const override { return PostProcessingFlag::Distortion; }
    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    Zemble::VolumeStack& stack_;
    UberData& data_;
    Distortion* settings_ = nullptr;
};

} // namespace Vesk::Rendering::SRP
