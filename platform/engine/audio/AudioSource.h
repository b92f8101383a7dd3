#pragma once
// An audio source: plays its clip at its game object's position. There is no sound device:
// playback is simulated on the engine's real-time clock (Time::realtimeSinceStartup), which the
// audio runs on whatever the time scale, so the play position, the end of a clip and the start
// of a delayed play follow the clock exactly, also between frames.
//
//   source->SetClip(clip); source->SetTime(0.5f); source->PlayDelayed(2.0f);
//   source->isPlaying();   // true at once: a scheduled start counts as playing
//   ...2 s later time() runs from 0.5 at the rate of |pitch|; a clip that is not looping stops
//   at its end (isPlaying false, time 0).
//
// Playing needs a clip and a live source (enabled, its object active in a loaded scene):
// otherwise Play logs a warning and does nothing. Disabling the source stops it; enabling it
// plays the clip when playOnAwake is set. Changing the clip stops the source.
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixerGroup.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace Zemble {

class AudioSource : public Behaviour {
    ZEMBLE_COMPONENT(AudioSource, Behaviour)
public:
    AudioClip* clip() const { return clip_.get(); }
    void SetClip(AudioClip* clip);
    AudioMixerGroup* outputAudioMixerGroup() const { return outputAudioMixerGroup_.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { outputAudioMixerGroup_ = group; }

    // 0..1 (clamped).
    float volume() const { return volume_; }
    void SetVolume(float value);
    // Playback rate; the position moves at |pitch| seconds per second.
    float pitch() const { return pitch_; }
    void SetPitch(float value);
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Spatial settings: 2D/3D blend 0..1 (clamped; 0 = 2D), distance range of the roll-off,
    // priority 0..256 (0 highest), Doppler scale.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float value);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float value);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float value);
    int priority() const { return priority_; }
    void SetPriority(int value);
    float dopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float value);

    // Starts from the position set while stopped (else the beginning); a playing source starts
    // again from the beginning.
    void Play();
    // The same, audible after `delay` seconds; isPlaying is true from the call on.
    void PlayDelayed(float delay);
    void Stop();
    void Pause();
    void UnPause();
    // True from Play until Stop, the clip's end (not looping) or a pause.
    bool isPlaying() const;
    // True between Pause and UnPause.
    bool isPaused() const;

    // Play position in seconds (0 when stopped, unless set). Setting it while stopped makes the
    // next Play start there; values are clamped to the clip.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    double Now() const;
    float Length() const;
    float Speed() const;
    // Ends a finished, non-looping play; the position now.
    float Advance() const;
    void Start(float delay);

    Ref<AudioClip> clip_;
    Ref<AudioMixerGroup> outputAudioMixerGroup_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    int priority_ = 128;
    float dopplerLevel_ = 1.0f;

    // Playback: while playing, the position is basePosition_ + (now - startTime_) * speed once
    // now >= startTime_ (before that, basePosition_).
    mutable State state_ = State::Stopped;
    mutable float storedTime_ = 0.0f;
    double startTime_ = 0.0;
    float basePosition_ = 0.0f;
    float pausedPosition_ = 0.0f;
    double pausedDelay_ = 0.0;

    friend struct AudioSourceFields;
};

} // namespace Zemble
