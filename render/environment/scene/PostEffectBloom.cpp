#include "render/environment/scene/PostEffectBloom.h"

#include "render/pipeline/post/PostProcessing.h"

namespace Vesk::Rendering {

PostEffectBloom::PostEffectBloom(Zemble::Camera* camera)
    : IPostEffect(camera), component_(SRP::PostProcessing::GetVolumeComponent<SRP::Bloom>(camera)) {}

void PostEffectBloom::Open(bool open) {
    if (component_) component_->active = open;
}

void PostEffectBloom::EnableBloomMask(bool enable) {
    if (component_) component_->useBloomMask.SetValue(enable);
}

} // namespace Vesk::Rendering
