#include "render/environment/scene/PostEffectColorLut.h"

#include "render/pipeline/post/ColorLutPost.h"
#include "render/pipeline/post/PostProcessing.h"

namespace Vesk::Rendering {

PostEffectColorLut::PostEffectColorLut(Zemble::Camera* camera)
    : IPostEffect(camera), component_(SRP::PostProcessing::GetVolumeComponent<SRP::ColorLookup>(camera)) {}

void PostEffectColorLut::ApplySetting() {
    if (component_) SRP::ColorLutPost::ApplySettingAll();
}

} // namespace Vesk::Rendering
