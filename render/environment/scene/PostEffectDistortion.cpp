#include "render/environment/scene/PostEffectDistortion.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "render/pipeline/post/PostProcessing.h"

namespace Vesk::Rendering {

PostEffectDistortion::PostEffectDistortion(Zemble::Camera* camera)
    : IPostEffect(camera), component_(SRP::PostProcessing::GetVolumeComponent<SRP::Distortion>(camera)) {}

void PostEffectDistortion::StartDistortion(float start, float end, float duration, float totalFactor, int repeats) {
    if (!component_) return;
    endStrength_ = end;
    duration_ = duration;
    repeatCount_ = repeats;
    elapsed_ = 0.0f;
    isPlaying_ = true;
    startStrength_ = start;
    repeatIndex_ = 0;
    component_->active = true;
    component_->mode.SetValue(SRP::DistortionMode::Wave);
    component_->waveStrength.Override(start);
    component_->totalFactor.Override(totalFactor);
}

void PostEffectDistortion::Tick() {
    if (!component_ || !isPlaying_) return;
    elapsed_ += Zemble::Time::deltaTime();
    if (elapsed_ > duration_) {
        if (++repeatIndex_ >= repeatCount_) {
            Stop();
            return;
        }
        component_->waveStrength.Override(startStrength_);
        elapsed_ = 0.0f;
    }
    // A ramp of no length is at its end at once (no division by zero).
    const float factor = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
    component_->waveStrength.Override(Zemble::Mathf::Lerp(startStrength_, endStrength_, factor));
}

void PostEffectDistortion::Stop() {
    isPlaying_ = false;
    if (!component_) return;
    component_->active = false;
    component_->mode.SetValue(SRP::DistortionMode::Off);
}

} // namespace Vesk::Rendering
