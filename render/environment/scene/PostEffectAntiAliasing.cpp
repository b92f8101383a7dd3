#include "render/environment/scene/PostEffectAntiAliasing.h"

#include "render/pipeline/post/PostProcessing.h"

namespace Vesk::Rendering {

PostEffectAntiAliasing::PostEffectAntiAliasing(Zemble::Camera* camera)
    : IPostEffect(camera), component_(SRP::PostProcessing::GetVolumeComponent<SRP::AntiAliasing>(camera)) {}

void PostEffectAntiAliasing::Open(bool open) {
    if (component_) component_->active = open;
}

} // namespace Vesk::Rendering
