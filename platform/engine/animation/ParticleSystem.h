#pragma once
// ParticleSystem: an effect's clock and play state. No particles are made here; what counts
// is whether the effect plays, is paused or stopped, and its time within `duration` (wrapping
// round when it loops, stopping at the end when not). Play, Pause and Stop reach the
// systems of the children too unless told otherwise.
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace Zemble {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemCullingMode { Automatic = 0, PauseAndCatchup = 1, Pause = 2, AlwaysSimulate = 3 };

class ParticleSystem : public Component {
    ZEMBLE_COMPONENT(ParticleSystem, Component)
public:
    ~ParticleSystem() override;

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;
    ParticleSystemCullingMode cullingMode = ParticleSystemCullingMode::Automatic;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Takes away what was emitted (none here); the state stays.
    void Clear(bool withChildren = true);
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing; }
    int particleCount() const { return 0; }
    float time() const { return time_; }
    void SetTime(float value) { time_ = value; }

    // Moves the clock on (the animation phase calls it).
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForTree(bool withChildren, Fn&& fn);
    State state_ = State::Stopped;
    float time_ = 0.0f;
    int phaseHandle_ = 0;
};

} // namespace Zemble
