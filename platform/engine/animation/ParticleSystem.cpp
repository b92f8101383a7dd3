#include "platform/engine/animation/ParticleSystem.h"

#include <cmath>

#include "platform/engine/animation/AnimationPhase.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::ParticleSystem,
    ZEMBLE_FIELD(duration),
    ZEMBLE_FIELD(loop),
    ZEMBLE_FIELD(playOnAwake),
    ZEMBLE_FIELD(simulationSpeed),
    ZEMBLE_FIELD(cullingMode))

namespace Zemble {

ParticleSystem::~ParticleSystem() {
    if (phaseHandle_) AnimationPhase::Leave(phaseHandle_);
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.state_ = State::Playing; });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    (void)behavior;  // with no particles alive, stopping the emission ends the effect at once
    ForTree(withChildren, [](ParticleSystem& p) {
        p.state_ = State::Stopped;
        p.time_ = 0.0f;
    });
}

void ParticleSystem::Clear(bool withChildren) { (void)withChildren; }

void ParticleSystem::Advance(float deltaTime) {
    if (state_ != State::Playing) return;
    time_ += deltaTime * simulationSpeed;
    if (duration <= 0.0f || time_ < duration) return;
    if (loop) {
        time_ = std::fmod(time_, duration);
    } else {
        state_ = State::Stopped;
        time_ = 0.0f;
    }
}

void ParticleSystem::Awake() {
    if (playOnAwake) state_ = State::Playing;
}

void ParticleSystem::OnEnable() {
    if (!phaseHandle_) phaseHandle_ = AnimationPhase::Join([this](float dt) { Advance(dt); });
}

void ParticleSystem::OnDisable() {
    if (phaseHandle_) AnimationPhase::Leave(phaseHandle_);
    phaseHandle_ = 0;
}

} // namespace Zemble
