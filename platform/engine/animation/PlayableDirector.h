#pragma once
// PlayableDirector: the component that plays a timeline on its game object.
#include "platform/engine/core/Behaviour.h"

namespace Zemble {

enum class PlayState { Paused = 0, Playing = 1 };

class PlayableDirector : public Behaviour {
    ZEMBLE_COMPONENT(PlayableDirector, Behaviour)
public:
    PlayState state() const { return state_; }
    void Play() { state_ = PlayState::Playing; }
    void Pause() { state_ = PlayState::Paused; }
    double time = 0;

private:
    PlayState state_ = PlayState::Paused;
};

} // namespace Zemble
