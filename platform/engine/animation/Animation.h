#pragma once
// Animation: the legacy player of clips by name. Each clip has an AnimationState; Play starts
// one (and stops the others), the animation phase moves the playing one's time on, and a clip
// that does not loop stops at its end. With playAutomatically the default clip starts when the
// component becomes live.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationState.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

class Animation : public Behaviour {
    ZEMBLE_COMPONENT(Animation, Behaviour)
public:
    ~Animation() override;

    AnimationClip* clip() const { return clip_.get(); }
    void SetClip(AnimationClip* value) { clip_ = value; }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool value) { playAutomatically_ = value; }

    // Adds a clip (replacing a clip of the same name).
    void AddClip(AnimationClip* clip, std::string name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Null for a name no clip has.
    AnimationState* operator[](std::string_view name);
    AnimationState* GetState(std::string_view name) { return (*this)[name]; }
    // The states in the order their clips came; null past the last.
    AnimationState* GetStateAt(int index);

    // The default clip; false when there is none.
    bool Play();
    // False (with a warning) for an unknown name.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Moves the playing states on by `deltaTime` (the animation phase calls it).
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SyncStates();
    Ref<AnimationClip> clip_;
    std::vector<Ref<AnimationClip>> clips_;
    bool playAutomatically_ = true;
    std::vector<std::unique_ptr<AnimationState>> states_;
    int phaseHandle_ = 0;
};

} // namespace Zemble
