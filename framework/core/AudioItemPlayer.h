#pragma once
// Drives one audio source for a controller: the start delay and the linear fade-in and
// fade-out. All times are real seconds since start-up; the fade-in is measured from Play, so it
// also runs during the start delay. Update runs once per frame through the controller.
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class AudioItemPlayer {
public:
    AudioItemPlayer(Zemble::AudioSource* source, float delay, float fadeinTime, float fadeoutTime)
        : source_(source), delay_(delay), fadeinTime_(fadeinTime), fadeoutTime_(fadeoutTime) {}

    // The source, or null once it has been stopped (or destroyed).
    Zemble::AudioSource* Source() const { return source_.get(); }
    void SetSource(Zemble::AudioSource* source) { source_ = source; }

    float Delay() const { return delay_; }
    void SetDelay(float value) { delay_ = value; }
    float FadeinTime() const { return fadeinTime_; }
    void SetFadeinTime(float value) { fadeinTime_ = value; }
    float FadeoutTime() const { return fadeoutTime_; }
    void SetFadeoutTime(float value) { fadeoutTime_ = value; }

    bool IsPlaying() const;
    // Play position of the source in seconds (0 without source).
    float PlayTime() const;
    // Length of the source's clip (0 without source or clip).
    float TotalTime() const;
    bool IsFadeout() const { return stopTime_ >= 0.0f; }

    // Takes the source's volume as the level the fades scale and starts it (after the delay).
    void Play();
    // With a fade-out time, begins the fade-out (a running one goes on); otherwise stops the
    // source now and drops it.
    void Stop();
    void Update();

private:
    static float Now();

    Zemble::Ref<Zemble::AudioSource> source_;
    float delay_;
    float fadeinTime_;
    float fadeoutTime_;
    // -1 when not running; real times otherwise.
    float startTime_ = -1.0f;
    float stopTime_ = -1.0f;
    float volume_ = 1.0f;
};

} // namespace Takrel
