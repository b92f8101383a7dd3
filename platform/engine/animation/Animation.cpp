/*
 * Plays clips by name, holding one AnimationState per known clip. Lookups first call SyncStates,
 * which makes states for clips that have none yet, so states appear on demand. Play enables one
 * state and disables the rest; Advance, joined to the animation phase between OnEnable and
 * OnDisable, moves the enabled one's time on and stops it at its end.
 */
#include "platform/engine/animation/Animation.h"

#include <algorithm>

#include "platform/engine/animation/AnimationPhase.h"
#include "platform/engine/base/Debug.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Animation,
    ZEMBLE_FIELD_NAMED("m_Animation", clip_),
    ZEMBLE_FIELD_NAMED("m_Animations", clips_),
    ZEMBLE_FIELD_NAMED("m_PlayAutomatically", playAutomatically_))

namespace Zemble {

Animation::~Animation() {
    // The joined callback captures this, so it must be gone before the object is.
    if (phaseHandle_) AnimationPhase::Leave(phaseHandle_);
}

void Animation::SyncStates() {
    // Clips listed by the template (or set since) get their states by clip name.
    for (const auto& ref : clips_) {
        AnimationClip* c = ref.get();
        if (!c) continue;
        // Known means the same clip object, not the same name, so a clip added under another name
        // gets no second state.
        bool known = std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->clip.get() == c; });
        if (!known) {
            auto state = std::make_unique<AnimationState>();
            state->name = c->name();
            state->clip = c;
            states_.push_back(std::move(state));
        }
    }
    // The default clip gets a state even when it is not in clips_.
    if (AnimationClip* c = clip_.get()) {
        bool known = std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->clip.get() == c; });
        if (!known) AddClip(c, c->name());
    }
}

void Animation::AddClip(AnimationClip* clip, std::string name) {
    if (!clip) {
        Debug::LogError("Animation.AddClip: the clip is null", this);
        return;
    }
    // A name already in use keeps its state object, with its speed and enabled flag; only the clip
    // changes and the time restarts.
    for (auto& s : states_)
        if (s->name == name) {
            s->clip = clip;
            s->time = 0;
            return;
        }
    auto state = std::make_unique<AnimationState>();
    state->name = std::move(name);
    state->clip = clip;
    states_.push_back(std::move(state));
    if (std::none_of(clips_.begin(), clips_.end(), [&](const auto& r) { return r.get() == clip; })) clips_.emplace_back(clip);
}

// The returned pointer stays good while states are added, because the vector holds unique_ptrs and
// growing it moves only those.
AnimationState* Animation::operator[](std::string_view name) {
    SyncStates();
    for (auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::GetStateAt(int index) {
    SyncStates();
    if (index < 0 || index >= static_cast<int>(states_.size())) return nullptr;
    return states_[static_cast<std::size_t>(index)].get();
}

bool Animation::Play() {
    AnimationClip* c = clip_.get();
    if (!c) return false;
    SyncStates();
    // Looks the state up by clip, since AddClip may have filed it under a name other than the
    // clip's own.
    for (auto& s : states_)
        if (s->clip.get() == c) return Play(s->name);
    return false;
}

bool Animation::Play(std::string_view name) {
    // Resolved before anything is stopped, so an unknown name leaves the current playback running.
    AnimationState* state = (*this)[name];
    if (!state) {
        Debug::LogWarning("Animation: there is no clip named \"" + std::string(name) + "\"", this);
        return false;
    }
    for (auto& s : states_)
        if (s.get() != state) s->enabled = false;
    // Playing a stopped clip starts it over; a playing one goes on.
    if (!state->enabled) state->time = 0;
    state->enabled = true;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    // Unlike Play, an unknown name is passed over without a warning.
    if (AnimationState* s = (*this)[name]) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name == name) return s->enabled;
    return false;
}

// With length 2, speed 1 and time 1.9, a step of 0.2 reaches 2.1, so a clip that does not loop is
// disabled and rewound to 0. A looping clip's time keeps growing past its length. The end test is
// for speeds of zero or more, and a state whose clip is gone stops at once.
void Animation::Advance(float deltaTime) {
    for (auto& s : states_) {
        if (!s->enabled) continue;
        s->time += deltaTime * s->speed;
        const AnimationClip* c = s->clip.get();
        float length = s->length();
        if (!c || (!c->isLooping && s->speed >= 0 && s->time >= length)) {
            s->enabled = false;
            s->time = 0;
        }
    }
}

void Animation::OnEnable() {
    // Joins only when no handle is held, so the time is not advanced twice per frame.
    if (!phaseHandle_) phaseHandle_ = AnimationPhase::Join([this](float dt) { Advance(dt); });
    if (playAutomatically_ && !isPlaying()) Play();
}

void Animation::OnDisable() {
    if (phaseHandle_) AnimationPhase::Leave(phaseHandle_);
    phaseHandle_ = 0;
    // Rewinds as well, so playback after the next enable begins at 0.
    Stop();
}

} // namespace Zemble
