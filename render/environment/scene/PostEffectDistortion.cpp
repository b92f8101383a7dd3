#include "render/environment/scene/PostEffectDistortion.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"

namespace Vesk::Rendering {

PostEffectDistortion::PostEffectDistortion(Zemble::Camera* camera) : IPostEffect(camera) {}

SRP::Distortion* PostEffectDistortion::RunComponent() const {
    Zemble::VolumeProfile* profile = runProfile_.get();
    return profile && profile == CurrentProfile() ? ComponentOf<SRP::Distortion>(profile) : nullptr;
}

void PostEffectDistortion::StartDistortion(float start, float end, float duration, float totalFactor, int repeats) {
    Zemble::VolumeProfile* profile = CurrentProfile();
    SRP::Distortion* component = ComponentOf<SRP::Distortion>(profile);
    if (!component) return;
    // A run on another profile before this one leaves that profile's distortion off.
    if (runProfile_ && runProfile_.get() != profile) Stop();
    runProfile_ = profile;
    endStrength_ = end;
    duration_ = duration;
    repeatCount_ = repeats;
    elapsed_ = 0.0f;
    isPlaying_ = true;
    startStrength_ = start;
    repeatIndex_ = 0;
    component->active = true;
    component->mode.SetValue(SRP::DistortionMode::Wave);
    component->waveStrength.Override(start);
    component->totalFactor.Override(totalFactor);
}

void PostEffectDistortion::Tick() {
    if (!isPlaying_) return;
    SRP::Distortion* component = RunComponent();
    if (!component) {
        Stop();
        return;
    }
    elapsed_ += Zemble::Time::deltaTime();
    if (elapsed_ > duration_) {
        if (++repeatIndex_ >= repeatCount_) {
            Stop();
            return;
        }
        component->waveStrength.Override(startStrength_);
        elapsed_ = 0.0f;
    }
    // A ramp of no length is at its end at once (no division by zero).
    const float factor = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
    component->waveStrength.Override(Zemble::Mathf::Lerp(startStrength_, endStrength_, factor));
}

void PostEffectDistortion::Stop() {
    isPlaying_ = false;
    // The run's own profile, swapped out or not; nothing once it is destroyed.
    SRP::Distortion* component = ComponentOf<SRP::Distortion>(runProfile_.get());
    runProfile_ = nullptr;
    if (!component) return;
    component->active = false;
    component->mode.SetValue(SRP::DistortionMode::Off);
}

} // namespace Vesk::Rendering
