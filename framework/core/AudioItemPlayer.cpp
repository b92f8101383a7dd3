/*
 * Starts, fades and stops one audio source against the real-time clock. Play and Stop only record
 * times and start or halt the source; the volume ramps happen in Update, which therefore has to
 * keep running until a fade-out is over. A negative start or stop time means that the phase is not
 * running.
 */
#include "framework/core/AudioItemPlayer.h"

#include "platform/engine/core/Time.h"

namespace Takrel {

float AudioItemPlayer::Now() { return Zemble::Time::realtimeSinceStartup(); }

bool AudioItemPlayer::IsPlaying() const {
    Zemble::AudioSource* source = source_.get();
    return source && source->isPlaying();
}

float AudioItemPlayer::PlayTime() const {
    Zemble::AudioSource* source = source_.get();
    return source ? source->time() : 0.0f;
}

float AudioItemPlayer::TotalTime() const {
    Zemble::AudioSource* source = source_.get();
    Zemble::AudioClip* clip = source ? source->clip() : nullptr;
    return clip ? clip->length() : 0.0f;
}

void AudioItemPlayer::Play() {
    Zemble::AudioSource* source = source_.get();
    if (!source) return;
    startTime_ = Now();
    stopTime_ = -1.0f;
    // The source must carry its final volume by now, since both fades scale this level.
    volume_ = source->volume();
    if (delay_ > 0.0f) source->PlayDelayed(delay_);
    else source->Play();
}

void AudioItemPlayer::Stop() {
    if (fadeoutTime_ > 0.0f) {
        // A second stop (StopAll, a group making room) keeps the running fade: starting it
        // again would jump the fading sound back to its full level.
        if (stopTime_ < 0.0f) stopTime_ = Now();
        return;
    }
    if (Zemble::AudioSource* source = source_.get()) {
        source->Stop();
        source_ = nullptr;
    }
}

void AudioItemPlayer::Update() {
    Zemble::AudioSource* source = source_.get();
    if (!source) return;
    float now = Now();
    if (stopTime_ >= 0.0f) {
        // With a fade-out of 2 s and a level of 0.8, 0.5 s after Stop leaves 1.5 s and a volume of
        // 0.6. The division below is reached only with time remaining, so a fade time of 0 never
        // divides.
        float remaining = fadeoutTime_ - (now - stopTime_);
        if (remaining <= 0.0f) {
            source->Stop();
            source_ = nullptr;
            return;
        }
        source->SetVolume(remaining / fadeoutTime_ * volume_);
    }
    if (startTime_ >= 0.0f) {
        // Half a second into a 2 s fade-in the volume is a quarter of the level. With no fade-in
        // the first Update goes straight to the full level and ends the phase.
        float remaining = fadeinTime_ - (now - startTime_);
        if (remaining > 0.0f) {
            source->SetVolume((1.0f - remaining / fadeinTime_) * volume_);
        } else {
            source->SetVolume(volume_);
            startTime_ = -1.0f;
        }
    }
}

} // namespace Takrel
