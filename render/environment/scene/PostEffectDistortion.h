#pragma once
// A timed wave distortion: ramps the wave strength from a start to an end value over a
// duration, as many times as asked (at least once), then switches the distortion off. A run
// belongs to the profile it started on: once that profile is destroyed or the camera's volume
// shares another one, the run ends (switching the old profile's distortion off when it is
// still there).
#include "render/environment/scene/IPostEffect.h"
#include "render/pipeline/passes/post/Distortion.h"

namespace Vesk::Rendering {

class PostEffectDistortion : public IPostEffect {
public:
    explicit PostEffectDistortion(Zemble::Camera* camera);
    void StartDistortion(float start, float end, float duration, float totalFactor, int repeats);
    void Tick() override;
    void Stop() override;

    // The camera's distortion component now, or null.
    SRP::Distortion* component() const { return Current<SRP::Distortion>(); }
    bool isPlaying() const { return isPlaying_; }
    int repeatIndex() const { return repeatIndex_; }

private:
    // The distortion of the run's profile while that profile is still the camera's.
    SRP::Distortion* RunComponent() const;

    Zemble::Ref<Zemble::VolumeProfile> runProfile_;
    float startStrength_ = 0.0f;
    float endStrength_ = 0.0f;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    bool isPlaying_ = false;
    int repeatCount_ = 0;
    int repeatIndex_ = 0;
};

} // namespace Vesk::Rendering
