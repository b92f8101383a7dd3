/*
 * Drives the particle systems, animators and legacy animations under one object as a single
 * effect. Play only marks it pending; LateUpdate starts it after the delay, stops it after the
 * duration unless it loops, and reports the finish once the fade out time has passed as well. One
 * timer, scaled by the playback speed, measures all of this, and it stands still while the effect
 * is paused or stopped. Reset clears the timer and also the handlers, so callbacks have to be
 * added after it.
 */
#include "actors/components/EffectControl.h"

#include <algorithm>
#include <string>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::EffectControl, ZEMBLE_FIELD(looping), ZEMBLE_FIELD(noScalable), ZEMBLE_FIELD(delay),
                          ZEMBLE_FIELD(duration), ZEMBLE_FIELD(fadeout))

namespace Takrel {

namespace {
// Fills in the first {0} only; a text without one comes back unchanged.
std::string Named(std::string text, const std::string& name) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, name);
    return text;
}

// The state of a legacy animation named after its clip, if it has one.
Zemble::AnimationState* ClipState(Zemble::Animation& animation) {
    Zemble::AnimationClip* clip = animation.clip();
    return clip ? animation.GetState(clip->name()) : nullptr;
}
} // namespace

EffectControl::EffectControl() { Reset(); }

EffectControl::~EffectControl() {
    fadeoutHandlers_.clear();
    finishHandlers_.clear();
}

void EffectControl::Cache() {
    // The children are gathered once, inactive ones included; any added later are not controlled.
    if (cached_) return;
    cached_ = true;
    for (auto* p : gameObject()->GetComponentsInChildren<Zemble::ParticleSystem>(true)) particleSystems_.emplace_back(p);
    for (auto* a : gameObject()->GetComponentsInChildren<Zemble::Animator>(true)) animators_.emplace_back(a);
    for (auto* a : gameObject()->GetComponentsInChildren<Zemble::Animation>(true)) animations_.emplace_back(a);
    // Passes on the current speed, so the parts match it from the moment they are found.
    ApplySpeed(playbackSpeed_);
}

const std::vector<Zemble::Ref<Zemble::ParticleSystem>>& EffectControl::ParticleSystems() {
    Cache();
    return particleSystems_;
}
const std::vector<Zemble::Ref<Zemble::Animator>>& EffectControl::Animators() {
    Cache();
    return animators_;
}
const std::vector<Zemble::Ref<Zemble::Animation>>& EffectControl::Animations() {
    Cache();
    return animations_;
}

void EffectControl::ApplySpeed(float speed) {
    for (auto& p : particleSystems_)
        if (auto* system = p.get()) system->simulationSpeed = speed;
    for (auto& a : animators_)
        if (auto* animator = a.get()) animator->SetSpeed(speed);
    for (auto& a : animations_)
        if (auto* animation = a.get())
            if (auto* state = ClipState(*animation)) state->speed = speed;
}

void EffectControl::SetPlaybackSpeed(float value) {
    playbackSpeed_ = value;
    Cache();
    ApplySpeed(value);
}

void EffectControl::Raise(Handlers& handlers) {
    // The list is moved out first because a handler may add or remove handlers or call Reset,
    // which would upset a loop over the live list. It also means each handler runs once, and one
    // added meanwhile waits for the next raise.
    Handlers taken = std::move(handlers);
    handlers.clear();
    for (auto& [id, handler] : taken)
        if (handler) handler();
}

void EffectControl::Play() {
    // Playing again ends the current run first, which raises its fade out handlers.
    if (state_ == PlayState::Playing) Stop();
    state_ = PlayState::Pending;
}

void EffectControl::Stop() {
    // Stopping is the idle state, so an effect that was never played or has already finished
    // raises nothing.
    if (state_ == PlayState::Stopping) return;
    Cache();
    state_ = PlayState::Fadeouting;
    // Only emission stops; particles already alive play out during the fade out.
    for (auto& p : particleSystems_)
        if (auto* system = p.get()) system->Stop(false, Zemble::ParticleSystemStopBehavior::StopEmitting);
    for (auto& a : animators_)
        if (auto* animator = a.get()) animator->SetEnabled(false);
    for (auto& a : animations_) {
        auto* animation = a.get();
        if (!animation) continue;
        // Mirrors StartPlaying, which restarts the automatic ones by enabling them and the others
        // by calling Play.
        if (animation->playAutomatically()) animation->SetEnabled(false);
        else animation->Stop();
    }
    Raise(fadeoutHandlers_);
}

void EffectControl::Pause() {
    if (state_ != PlayState::Playing) return;
    Cache();
    for (auto& p : particleSystems_)
        if (auto* system = p.get()) system->Pause(false);
    // Animators and animations are frozen by speed 0, which keeps their position for Resume.
    for (auto& a : animators_)
        if (auto* animator = a.get()) animator->SetSpeed(0.0f);
    for (auto& a : animations_)
        if (auto* animation = a.get())
            if (auto* state = ClipState(*animation)) state->speed = 0.0f;
    state_ = PlayState::Pausing;
}

void EffectControl::Resume() {
    if (state_ != PlayState::Pausing) return;
    Cache();
    for (auto& p : particleSystems_)
        if (auto* system = p.get()) system->Play(false);
    // Goes back to the effect's own playback speed, not to 1.
    for (auto& a : animators_)
        if (auto* animator = a.get()) animator->SetSpeed(playbackSpeed_);
    for (auto& a : animations_)
        if (auto* animation = a.get())
            if (auto* state = ClipState(*animation)) state->speed = playbackSpeed_;
    state_ = PlayState::Playing;
}

void EffectControl::Reset() {
    state_ = PlayState::Stopping;
    timer_ = 0.0f;
    fadeoutHandlers_.clear();
    finishHandlers_.clear();
}

void EffectControl::WaitFinsh(Handler callback) {
    // Replaces every finish handler, including those added through AddFinishHandler.
    finishHandlers_.clear();
    if (callback) finishHandlers_.emplace_back(nextHandlerId_++, std::move(callback));
    // A looping effect never ends by its duration, so its finish is reached only after a call to
    // Stop.
    if (looping) Zemble::Debug::LogError(Named("该特效已设置循环，Finsh不会回调。可能造成内存泄露 {0}", gameObject()->name()), this);
}

void EffectControl::WaitFadout(Handler callback) {
    fadeoutHandlers_.clear();
    if (callback) fadeoutHandlers_.emplace_back(nextHandlerId_++, std::move(callback));
}

int EffectControl::AddFinishHandler(Handler handler) {
    // Both handler lists draw on one counter, so an id belongs to a single handler and HasHandler
    // can search the two together.
    finishHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void EffectControl::RemoveFinishHandler(int id) {
    std::erase_if(finishHandlers_, [id](const auto& entry) { return entry.first == id; });
}

int EffectControl::AddFadeoutHandler(Handler handler) {
    fadeoutHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void EffectControl::RemoveFadeoutHandler(int id) {
    std::erase_if(fadeoutHandlers_, [id](const auto& entry) { return entry.first == id; });
}

bool EffectControl::HasHandler(int id) const {
    auto has = [id](const Handlers& handlers) {
        return std::any_of(handlers.begin(), handlers.end(), [id](const auto& entry) { return entry.first == id; });
    };
    return has(finishHandlers_) || has(fadeoutHandlers_);
}

void EffectControl::StartPlaying() {
    Cache();
    for (auto& p : particleSystems_)
        if (auto* system = p.get()) system->Play(false);
    for (auto& a : animators_) {
        if (auto* animator = a.get()) {
            // Switched off first so that an animator that is already on also goes through being
            // enabled again.
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        }
    }
    for (auto& a : animations_) {
        auto* animation = a.get();
        if (!animation) continue;
        if (animation->playAutomatically()) {
            animation->SetEnabled(false);
            animation->SetEnabled(true);
        } else {
            // Stopped first so that a clip already running starts over.
            animation->Stop();
            animation->Play();
        }
    }
    state_ = PlayState::Playing;
}

void EffectControl::LateUpdate() {
    if (state_ == PlayState::Pausing || state_ == PlayState::Stopping) return;
    // The timer runs during the delay too, so the duration includes it. With delay 1, duration 3
    // and fadeout 0.5, play starts at 1, stops at 3 and finishes at 3.5, which takes 1.75 seconds
    // at speed 2.
    timer_ += Zemble::Time::deltaTime() * playbackSpeed_;
    if (state_ == PlayState::Pending) {
        if (timer_ < delay) return;
        StartPlaying();
    }
    // Checked in the same frame as the start, so a duration no longer than the delay starts and
    // stops at once.
    if (!looping && state_ == PlayState::Playing) {
        if (timer_ < duration) return;
        Stop();
    }
    // The state is read again because a handler raised by Stop may have called Reset. The limit
    // counts from the timer's zero, not from the stop: with the times above, an effect stopped at
    // 2 still finishes at 3.5.
    if (state_ == PlayState::Fadeouting && timer_ >= duration + fadeout) {
        // Set before the handlers run, so a Play called from one of them is not overwritten.
        state_ = PlayState::Stopping;
        if (!finishHandlers_.empty()) {
            Raise(finishHandlers_);
        } else {
            Zemble::Debug::LogError(
                Named("没有设置WaitFinsh回调将会很容易导致内存泄露，请添加回调并主动删除。不然就不要添加EffecControl, {0}",
                      gameObject()->name()),
                this);
        }
    }
}

} // namespace Takrel
