/*
 * Applies the grading settings through a static call that takes no camera; this camera's component
 * only decides whether it happens.
 */
#include "render/environment/scene/PostEffectColorLut.h"

#include "render/pipeline/passes/post/ColorLutPost.h"

namespace Vesk::Rendering {

PostEffectColorLut::PostEffectColorLut(Zemble::Camera* camera) : IPostEffect(camera) {}

void PostEffectColorLut::ApplySetting() {
    if (component()) SRP::ColorLutPost::ApplySettingAll();
}

} // namespace Vesk::Rendering
