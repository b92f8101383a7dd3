#include "render/environment/scene/PostEffectDepthOfField.h"

#include "render/pipeline/post/PostProcessing.h"

namespace Vesk::Rendering {

PostEffectDepthOfField::PostEffectDepthOfField(Zemble::Camera* camera)
    : IPostEffect(camera), component_(SRP::PostProcessing::GetVolumeComponent<SRP::DepthOfField>(camera)) {}

void PostEffectDepthOfField::Open(bool open, float start, float end, float maxRadius) {
    if (!component_) return;
    component_->active = open;
    component_->gaussianStart.Override(start);
    component_->gaussianEnd.Override(end);
    component_->gaussianMaxRadius.Override(maxRadius);
}

} // namespace Vesk::Rendering
