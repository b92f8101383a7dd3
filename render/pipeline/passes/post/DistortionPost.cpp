/*
 * Hands the wave settings to the uber pass through the shared data: IsActive looks the settings up
 * and Execute copies them, so IsActive has to come first.
 */
#include "render/pipeline/passes/post/DistortionPost.h"

#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

bool DistortionPost::IsActive(PipelineContext& context) {
    if (!context.postProcessing || !context.postProcessing->HasPostProcessingFlag(context.isUICamera, PostProcessingFlag::Distortion)) return false;
    settings_ = distortion_.get();
    return settings_->IsEffective();
}

void DistortionPost::Execute(ProcessStep step, PipelineContext&) {
    // settings_ stays null until IsActive has once passed the camera's flag test.
    if (step != ProcessStep::CamerRender || !settings_) return;
    data_.distortionEnabled = true;
    data_.distortionMode = settings_->mode.value();
    data_.distortionParams = Zemble::Vector4(settings_->waveStrength.value(), settings_->totalFactor.value(), settings_->waveWith.value(), 0);
}

} // namespace Vesk::Rendering::SRP
