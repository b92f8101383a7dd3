/*
 * Runs one wave at a time as a post-processing feature on the camera beside this component.
 * StartWave stores the ramp and registers a WaterWave, Update moves its strength each frame, and
 * StopWave unregisters and frees it, whether time ran out or the component was disabled or
 * destroyed.
 */
#include "render/environment/scene/WaterWaveCom.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::WaterWaveCom, ZEMBLE_FIELD(shader))

namespace Vesk::Rendering {

void WaterWaveCom::StartWave(float startStrength, float endStrength, float duration, float size, float third) {
    // A request made during a wave is ignored; it neither restarts nor extends the running one.
    if (isWaving_ || !shader) return;
    startStrength_ = startStrength;
    endStrength_ = endStrength;
    duration_ = duration;
    elapsed_ = 0;
    isWaving_ = true;
    auto* camera = GetComponent<Zemble::Camera>();
    if (!camera) return;
    if (!feature_) feature_ = std::make_unique<SRP::WaterWave>(shader.get());
    feature_->SetWaveParams(startStrength, size, third);
    SRP::Features::Instance().AddFeature(feature_.get(), camera, SRP::PassEvent::AfterRenderingPostProcessing, false);
}

void WaterWaveCom::Update() {
    if (!isWaving_ || !feature_) return;
    elapsed_ += Zemble::Time::deltaTime();
    if (elapsed_ > duration_) {
        StopWave();
        return;
    }
    // A duration of 0 or less (met on a frame of no time) goes straight to the end strength.
    const float t = duration_ > 0 ? elapsed_ / duration_ : 1.0f;
    // For a ramp from 2 to 0 over 4 seconds, 1 second in gives t = 0.25 and a strength of 1.5.
    feature_->waveParams.y = startStrength_ + (endStrength_ - startStrength_) * t;
}

void WaterWaveCom::StopWave() {
    isWaving_ = false;
    if (!feature_) return;
    // The feature list was handed a raw pointer, so removal has to come before the reset that
    // frees the object.
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

} // namespace Vesk::Rendering
