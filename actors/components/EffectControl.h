#pragma once
// EffectControl: the one play clock of an effect object (particle systems, animators and
// legacy animations below it): a start delay, a play duration, a fade-out after it, looping,
// a playback speed, pause and resume, and two one-shot notifications (fading out, finished).
// Owners take an instance, Reset it, register the finish handler, then Play; the finish
// handler is where they give the instance back.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "actors/components/EffectControlEvent.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Animation;
class Animator;
class ParticleSystem;
} // namespace Zemble

namespace Takrel {

class EffectControl : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(EffectControl, Zemble::ScriptBehaviour)
public:
    enum class PlayState : int32_t { Stopping = 0, Pending = 1, Playing = 2, Pausing = 3, Fadeouting = 4 };
    using Handler = std::function<void()>;

    // Serialised settings.
    bool looping = false;
    bool noScalable = false;
    float delay = 0.0f;
    float duration = 5.0f;
    float fadeout = 1.0f;

    EffectControl();
    ~EffectControl() override;

    void Play();
    void Stop();
    void Pause();
    void Resume();
    void Reset();
    // Replaces the finish handlers; a looping effect never finishes by itself, which is logged.
    void WaitFinsh(Handler callback);
    void WaitFadout(Handler callback);
    // Multicast handlers; the id removes one.
    int AddFinishHandler(Handler handler);
    void RemoveFinishHandler(int id);
    int AddFadeoutHandler(Handler handler);
    void RemoveFadeoutHandler(int id);
    // Whether a handler of that id still waits in either list.
    bool HasHandler(int id) const;
    // The two lists as events of delegates (add and remove by identity).
    EffectControlEvent FinishEvent{*this, EffectControlEvent::List::Finish};
    EffectControlEvent FadeoutEvent{*this, EffectControlEvent::List::Fadeout};

    bool IsLooping() const { return looping; }
    void SetIsLooping(bool value) { looping = value; }
    bool IsNoScalable() const { return noScalable; }
    bool IsPaused() const { return state_ == PlayState::Pausing; }
    bool IsStopped() const { return state_ == PlayState::Stopping; }
    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    float Fadeout() const { return fadeout; }
    void SetFadeout(float value) { fadeout = value; }
    float PlaybackSpeed() const { return playbackSpeed_; }
    void SetPlaybackSpeed(float value);

    PlayState state() const { return state_; }
    float timer() const { return timer_; }
    // Cached on first use, inactive ones included; a member destroyed since reads as null.
    const std::vector<Zemble::Ref<Zemble::ParticleSystem>>& ParticleSystems();
    const std::vector<Zemble::Ref<Zemble::Animator>>& Animators();
    const std::vector<Zemble::Ref<Zemble::Animation>>& Animations();

protected:
    void LateUpdate() override;

private:
    using Handlers = std::vector<std::pair<int, Handler>>;
    void Cache();
    void ApplySpeed(float speed);
    void StartPlaying();
    // Takes the list, clears it, then calls each handler once.
    static void Raise(Handlers& handlers);

    PlayState state_ = PlayState::Stopping;
    float timer_ = 0.0f;
    bool cached_ = false;
    std::vector<Zemble::Ref<Zemble::ParticleSystem>> particleSystems_;
    std::vector<Zemble::Ref<Zemble::Animator>> animators_;
    std::vector<Zemble::Ref<Zemble::Animation>> animations_;
    float playbackSpeed_ = 1.0f;
    Handlers fadeoutHandlers_;
    Handlers finishHandlers_;
    int nextHandlerId_ = 1;
};

} // namespace Takrel
