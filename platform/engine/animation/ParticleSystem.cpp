#include "platform/engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation/AnimationPhase.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace Zemble {
namespace {
// Every particle of a system is held at once: a stored count past the largest system would ask
// for gigabytes as the system fills.
ComponentField ParticleCountField(ComponentField field) {
    field.read = [read = field.read](Component& c, const nlohmann::json& j, const SerializeContext& context) {
        if (detail::ReadNumber<int>(j) > ParticleSystem::kMaxParticleCount)
            throw FieldReadError("", "must be at most " + std::to_string(ParticleSystem::kMaxParticleCount) + " particles");
        read(c, j, context);
    };
    return field;
}
} // namespace
} // namespace Zemble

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
    Zemble::ParticleCountField(ZEMBLE_FIELD(maxParticles)),
    ZEMBLE_FIELD(emissionRate),
    ZEMBLE_FIELD(randomSeed))

namespace Zemble {

namespace {
constexpr float kGravity = -9.81f;
// Large steps are cut so a long Simulate still moves particles along their paths.
constexpr float kMaxStep = 1.0f / 30.0f;
// The most one call simulates: a huge or infinite time (a stored speed of 1e30) would never
// finish its steps; a minute outlives the particles of any sane system.
constexpr float kMaxSimulated = 60.0f;
// A step of the simulation covers at most this many cuts: a longer span takes longer cuts
// instead of stalling the frame.
constexpr float kMaxCuts = 30.0f;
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
    return std::max(0, std::min(maxParticles, kMaxParticleCount) - size);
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
    // NaN stays NaN here and runs no step.
    dt = std::min(dt, kMaxSimulated);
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
            const double due = std::isfinite(emitCarry_) ? std::floor(double(emitCarry_)) : double(kMaxParticleCount);
            emitCarry_ = std::isfinite(emitCarry_) ? float(double(emitCarry_) - due) : 0.0f;
            if (!(emitCarry_ >= 0.0f && emitCarry_ < 1.0f)) emitCarry_ = 0.0f;
            Emit(int(std::min(due, double(kMaxParticleCount))));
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
