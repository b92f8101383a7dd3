/*
 * Simulates playback by computing the position from the clock when asked, with no per-frame
 * update. Start records a base position and a start time, and Advance turns them into the current
 * position. Advance also notices that a clip has ended, so methods that depend on the state call
 * it first and then look at state_ again. Changing the pitch or the time during play records a new
 * base and start time, so that clock time already spent is not counted twice.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"

namespace Zemble {

// Hands over the getter and setter instead of the member, so that a value written through the
// field passes the setter's clamping.
#define ZEMBLE_AUDIO_FIELD(name, type, getter, setter) ::Zemble::MakeAccessorField<Self, type>(name, &Self::getter, &Self::setter)

ZEMBLE_REGISTER_COMPONENT(AudioSource,
    ZEMBLE_AUDIO_FIELD("clip", AudioClip*, clip, SetClip),
    ZEMBLE_AUDIO_FIELD("outputAudioMixerGroup", AudioMixerGroup*, outputAudioMixerGroup, SetOutputAudioMixerGroup),
    ZEMBLE_AUDIO_FIELD("volume", float, volume, SetVolume),
    ZEMBLE_AUDIO_FIELD("pitch", float, pitch, SetPitch),
    ZEMBLE_AUDIO_FIELD("loop", bool, loop, SetLoop),
    ZEMBLE_AUDIO_FIELD("mute", bool, mute, SetMute),
    ZEMBLE_AUDIO_FIELD("playOnAwake", bool, playOnAwake, SetPlayOnAwake),
    ZEMBLE_AUDIO_FIELD("spatialBlend", float, spatialBlend, SetSpatialBlend),
    ZEMBLE_AUDIO_FIELD("minDistance", float, minDistance, SetMinDistance),
    ZEMBLE_AUDIO_FIELD("maxDistance", float, maxDistance, SetMaxDistance),
    ZEMBLE_AUDIO_FIELD("priority", int, priority, SetPriority),
    ZEMBLE_AUDIO_FIELD("dopplerLevel", float, dopplerLevel, SetDopplerLevel))

#undef ZEMBLE_AUDIO_FIELD

double AudioSource::Now() const { return Engine::RealtimeSinceStartup(); }

float AudioSource::Length() const {
    AudioClip* c = clip_.get();
    return c ? c->length() : 0.0f;
}

float AudioSource::Speed() const { return std::fabs(pitch_); }

// Const, yet it may move the source to Stopped, which is why state_ and storedTime_ are mutable.
float AudioSource::Advance() const {
    if (state_ == State::Paused) return pausedPosition_;
    if (state_ != State::Playing) return storedTime_;
    float length = Length();
    if (length <= 0.0f) {
        // The clip was destroyed under the source.
        state_ = State::Stopped;
        storedTime_ = 0.0f;
        return 0.0f;
    }
    // Before a delayed start the difference is negative and counts as 0, so the position waits at
    // the base.
    double elapsed = std::max(0.0, Now() - startTime_) * Speed();
    double position = basePosition_ + elapsed;
    // With a 2 s clip, base 0.5 and pitch 1.5, 1.2 s of play gives 2.3: a looping source is then
    // at about 0.3, any other has ended.
    if (loop_) return static_cast<float>(std::fmod(position, static_cast<double>(length)));
    if (position >= length) {
        state_ = State::Stopped;
        storedTime_ = 0.0f;
        return 0.0f;
    }
    return static_cast<float>(position);
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again must not interrupt it.
    if (clip_.get() == clip) return;
    // Also clears a stored time, which was meant for the old clip.
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float value) { volume_ = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::SetPitch(float value) {
    if (state_ == State::Playing) {
        // Keep the position reached so far; the new rate applies from now on.
        float position = Advance();
        if (state_ == State::Playing) {
            double now = Now();
            basePosition_ = position;
            // Keeps a start that still lies in the future, so changing the pitch does not cut a
            // delay short.
            startTime_ = std::max(now, startTime_);
        }
    }
    pitch_ = value;
}

void AudioSource::SetSpatialBlend(float value) { spatialBlend_ = std::clamp(value, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float value) { minDistance_ = std::max(0.0f, value); }
// Held against the minimum as it is at this moment, so set the minimum first.
void AudioSource::SetMaxDistance(float value) { maxDistance_ = std::max(minDistance_, value); }
void AudioSource::SetPriority(int value) { priority_ = std::clamp(value, 0, 256); }
void AudioSource::SetDopplerLevel(float value) { dopplerLevel_ = std::clamp(value, 0.0f, 5.0f); }

void AudioSource::Start(float delay) {
    if (!clip_.get()) {
        Debug::LogWarning("AudioSource::Play: the audio source " + name() + " has no clip", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    if (state_ == State::Playing) Advance();  // a play that has just ended counts as stopped
    // Only a stopped source uses the stored time; one that is playing or paused starts over from
    // 0.
    float from = state_ == State::Stopped ? std::clamp(storedTime_, 0.0f, Length()) : 0.0f;
    // A stored time at the very end would finish at once, so it starts from the beginning.
    basePosition_ = from >= Length() ? 0.0f : from;
    startTime_ = Now() + std::max(0.0f, delay);
    state_ = State::Playing;
}

void AudioSource::Play() { Start(0.0f); }

void AudioSource::PlayDelayed(float delay) { Start(delay); }

void AudioSource::Stop() {
    state_ = State::Stopped;
    storedTime_ = 0.0f;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    float position = Advance();
    // Advance may have just ended the clip, and an ended clip must not become paused.
    if (state_ != State::Playing) return;
    pausedPosition_ = position;
    // Saves what is left of a delay: PlayDelayed(2) paused after 0.5 s keeps 1.5 s, which UnPause
    // schedules again.
    pausedDelay_ = std::max(0.0, startTime_ - Now());
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    basePosition_ = pausedPosition_;
    startTime_ = Now() + pausedDelay_;
    state_ = State::Playing;
}

bool AudioSource::isPlaying() const {
    // Without this, a clip whose end has passed would still be reported as playing.
    Advance();
    return state_ == State::Playing;
}

bool AudioSource::isPaused() const { return state_ == State::Paused; }

float AudioSource::time() const { return Advance(); }

void AudioSource::SetTime(float seconds) {
    float length = Length();
    // Without a clip the length is 0, so the time becomes 0 as well.
    float t = std::clamp(seconds, 0.0f, length);
    if (state_ == State::Playing) {
        Advance();
        if (state_ == State::Playing) {
            basePosition_ = t;
            startTime_ = std::max(Now(), startTime_);
            return;
        }
    }
    if (state_ == State::Paused) {
        pausedPosition_ = t;
        return;
    }
    // Also reached when Advance has just ended the play; the next Start then begins here.
    storedTime_ = t;
}

int AudioSource::timeSamples() const {
    AudioClip* c = clip_.get();
    // Rounds down to a whole frame: 0.5 s at 48000 frames per second is frame 24000.
    return c ? static_cast<int>(std::floor(static_cast<double>(time()) * c->frequency())) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
    AudioClip* c = clip_.get();
    if (!c) return;
    SetTime(static_cast<float>(static_cast<double>(samples) / c->frequency()));
}

void AudioSource::OnEnable() {
    // The clip is tested here so that enabling a source without one does not log the warning in
    // Start.
    if (playOnAwake_ && clip_.get()) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Zemble
