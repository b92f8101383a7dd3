/*
 * Builds one effect wrapper per post effect in Awake and forwards each call to the matching one.
 * Update ticks the effects listed in effects_, which is how a distortion started here advances and
 * ends.
 */
#include "render/environment/scene/PostEffectHelper.h"

#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::PostEffectHelper)

namespace Vesk::Rendering {

void PostEffectHelper::Awake() {
    volume_ = GetComponent<Zemble::Volume>();
    camera_ = GetComponent<Zemble::Camera>();
    Zemble::Camera* camera = camera_.get();
    distortion_ = std::make_unique<PostEffectDistortion>(camera);
    depthOfField_ = std::make_unique<PostEffectDepthOfField>(camera);
    bloom_ = std::make_unique<PostEffectBloom>(camera);
    colorLut_ = std::make_unique<PostEffectColorLut>(camera);
    antiAliasing_ = std::make_unique<PostEffectAntiAliasing>(camera);
    // Only the distortion does work in Tick, so it alone is listed. The pointer is not owned:
    // replacing distortion_ means refilling this list.
    effects_ = {distortion_.get()};
}

void PostEffectHelper::Update() {
    for (IPostEffect* effect : effects_) effect->Tick();
}

void PostEffectHelper::EnablePostEffect(bool enable) {
    // Works on the volume component itself, leaving the active flags of the single effects as they
    // were.
    if (Zemble::Volume* volume = volume_.get()) volume->SetEnabled(enable);
}

void PostEffectHelper::OpenBloom(bool open) {
    // The wrapper is null until Awake has run, so an earlier call is dropped.
    if (bloom_) bloom_->Open(open);
}

void PostEffectHelper::OpenAntiAliasing(bool open) {
    if (antiAliasing_) antiAliasing_->Open(open);
}

void PostEffectHelper::OpenDepthOfField(bool open, float start, float end, float maxRadius) {
    if (depthOfField_) depthOfField_->Open(open, start, end, maxRadius);
}

void PostEffectHelper::EnableBloomMask(bool enable) {
    if (bloom_) bloom_->EnableBloomMask(enable);
}

void PostEffectHelper::ApplySetting() {
    if (colorLut_) colorLut_->ApplySetting();
}

void PostEffectHelper::StartDistortion(float start, float end, float duration, float totalFactor, int repeats) {
    if (distortion_) distortion_->StartDistortion(start, end, duration, totalFactor, repeats);
}

} // namespace Vesk::Rendering
