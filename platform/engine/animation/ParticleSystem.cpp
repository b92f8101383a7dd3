#include "platform/engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation/AnimationPhase.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::ParticleSystem,
    ZEMBLE_FIELD(duration),
    ZEMBLE_FIELD(loop),
    ZEMBLE_FIELD(playOnAwake),
    ZEMBLE_FIELD(simulationSpeed),
    ZEMBLE_FIELD(cullingMode),
    ZEMBLE_FIELD(startLifetime),
    ZEMBLE_FIELD(startSpeed),
    ZEMBLE_FIELD(startSize3D),
    ZEMBLE_FIELD(startRotation3D),
    ZEMBLE_FIELD(startColor),
    ZEMBLE_FIELD(gravityModifier),
    ZEMBLE_FIELD(simulationSpace),
    ZEMBLE_FIELD(maxParticles),
    ZEMBLE_FIELD(emissionRate),
    ZEMBLE_FIELD(randomSeed))

namespace Zemble {

namespace {
constexpr float kGravity = -9.81f;
// Large steps are cut so a long Simulate still moves particles along their paths.
constexpr float kMaxStep = 1.0f / 30.0f;
// A step of the simulation covers at most this many cuts: a longer span (a simulation speed or
// a Simulate time at the ends of their ranges) takes longer cuts instead of stalling the frame.
constexpr float kMaxCuts = 30.0f;
// Live particles of one system, whatever its maxParticles says: what a frame can move.
constexpr int kParticleCap = 50000;
} // namespace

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
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.state_ = State::Stopped;
        p.time_ = 0.0f;
        p.emitCarry_ = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForTree(withChildren, [t, restart](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.time_ = 0.0f;
            p.emitCarry_ = 0.0f;
            p.randomSeeded_ = false;
        }
        // A stopped system emits nothing; a paused one is simulated as if it played.
        p.Step(t * p.simulationSpeed, p.state_ != State::Stopped);
    });
}

uint32_t ParticleSystem::NextRandom() {
    if (!randomSeeded_) {
        randomState_ = randomSeed ? randomSeed : 1u;
        randomSeeded_ = true;
    }
    // xorshift32: cheap, and the same sequence on every platform.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    return randomState_;
}

int ParticleSystem::Room() const {
    const int size = static_cast<int>(particles_.size());
    return std::max(0, std::min(maxParticles, kParticleCap) - size);
}

void ParticleSystem::EmitOne() {
    if (Room() <= 0) return;
    Particle p;
    Vector3 up = Vector3::up;
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform()->position();
        up = transform()->TransformDirection(Vector3::up);
    }
    p.velocity = up * startSpeed;
    p.rotation3D = startRotation3D;
    p.startSize3D = startSize3D;
    p.startColor = startColor;
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime;
    p.randomSeed = NextRandom();
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    count = std::min(count, Room());
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Step(float dt, bool emit) {
    if (!std::isfinite(dt)) return;
    const float cut = std::max(kMaxStep, dt / kMaxCuts);
    while (dt > 0.0f) {
        const float step = std::min(dt, cut);
        dt -= step;
        const Vector3 gravity(0.0f, kGravity * gravityModifier, 0.0f);
        for (Particle& p : particles_) {
            p.remainingLifetime -= step;
            p.velocity += gravity * step;
            Vector3 extra;
            if (velocityOverLifetime.enabled && p.startLifetime > 0.0f) {
                const float t = std::clamp(p.age() / p.startLifetime, 0.0f, 1.0f);
                extra = Vector3(velocityOverLifetime.x.Evaluate(t), velocityOverLifetime.y.Evaluate(t),
                                velocityOverLifetime.z.Evaluate(t));
            }
            p.position += (p.velocity + extra) * step;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
        if (!emit) continue;
        time_ += step;
        // Whole particles due now, as many as there is room for; the fraction waits. A carry
        // beyond every count (a rate of 1e30, or one that overflowed) is room's worth.
        emitCarry_ += emissionRate * step;
        if (emitCarry_ >= 1.0f) {
            const double due = std::isfinite(emitCarry_) ? std::floor(double(emitCarry_)) : double(kParticleCap);
            emitCarry_ = std::isfinite(emitCarry_) ? float(double(emitCarry_) - due) : 0.0f;
            if (!(emitCarry_ >= 0.0f && emitCarry_ < 1.0f)) emitCarry_ = 0.0f;
            Emit(int(std::min(due, double(kParticleCap))));
        }
        if (duration > 0.0f && time_ >= duration) {
            if (loop) {
                time_ = std::fmod(time_, duration);
            } else {
                state_ = State::Stopped;
                time_ = 0.0f;
                emit = false;
            }
        }
    }
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
    const int n = std::min(size, static_cast<int>(particles_.size()));
    if (n <= 0 || !out) return 0;
    std::copy_n(particles_.begin(), n, out);
    return n;
}

void ParticleSystem::Advance(float deltaTime) {
    if (state_ == State::Paused) return;
    if (state_ == State::Stopped && particles_.empty()) return;
    Step(deltaTime * simulationSpeed, state_ == State::Playing);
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
