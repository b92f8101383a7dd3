#pragma once
// ParticleSystem: an effect's clock, play state and particles. Playing, it emits at
// `emissionRate` per second (plus what Emit adds) from the object's origin along its up axis;
// every particle ages, falls by gravity x `gravityModifier` and moves by its velocity plus the
// velocity-over-lifetime curves, and dies when its lifetime runs out. The clock runs within
// `duration` (wrapping round when it loops, stopping emission at the end when not). Play,
// Pause, Stop and Simulate reach the systems of the children too unless told otherwise.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemCullingMode { Automatic = 0, PauseAndCatchup = 1, Pause = 2, AlwaysSimulate = 3 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
// How a texture sheet is stepped through: every tile of the sheet, or one row of it.
enum class ParticleSystemAnimationType { WholeSheet = 0, SingleRow = 1 };
enum class ParticleSystemAnimationRowMode { Custom = 0, Random = 1 };

// One live particle. Position and velocity are in the system's simulation space; rotation is
// Euler angles in degrees.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 rotation3D;
    Vector3 startSize3D{1.0f, 1.0f, 1.0f};
    Color startColor = Color::white;
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    uint32_t randomSeed = 0;

    float age() const { return startLifetime - remainingLifetime; }
    // No size or colour modules here: the current values are the start values.
    Vector3 GetCurrentSize3D() const { return startSize3D; }
    Color GetCurrentColor() const { return startColor; }
};

class ParticleSystem : public Component {
    ZEMBLE_COMPONENT(ParticleSystem, Component)
public:
    // Curves of extra velocity over a particle's normalised age (0 .. 1).
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        AnimationCurve x = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
        AnimationCurve y = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
        AnimationCurve z = AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    };
    // A grid of tiles in the texture, stepped through by frameOverTime (0 .. 1) cycleCount
    // times over a particle's life.
    struct TextureSheetAnimationModule {
        bool enabled = false;
        int numTilesX = 1;
        int numTilesY = 1;
        ParticleSystemAnimationType animation = ParticleSystemAnimationType::WholeSheet;
        ParticleSystemAnimationRowMode rowMode = ParticleSystemAnimationRowMode::Custom;
        int rowIndex = 0;
        int cycleCount = 1;
        AnimationCurve frameOverTime = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    };

    ~ParticleSystem() override;

    // Main settings.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;
    ParticleSystemCullingMode cullingMode = ParticleSystemCullingMode::Automatic;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    Vector3 startSize3D{1.0f, 1.0f, 1.0f};
    Vector3 startRotation3D;
    Color startColor = Color::white;
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // The largest system: stored counts above it are refused, and emission stops there.
    static constexpr int kMaxParticleCount = 100000;
    int maxParticles = 1000;
    float emissionRate = 10.0f;
    // Seeds the particles' random seeds (each system draws its own sequence).
    uint32_t randomSeed = 1;

    VelocityOverLifetimeModule velocityOverLifetime;
    TextureSheetAnimationModule textureSheetAnimation;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Takes away every live particle; the state stays.
    void Clear(bool withChildren = true);
    // Runs the simulation on by t seconds now, whatever the play state (restart: from a
    // cleared system at time 0 first). The state stays as it was.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emits count particles now (up to maxParticles, and at most 50000 live in one system).
    void Emit(int count);
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    void SetTime(float value) { time_ = value; }
    // Copies up to size live particles into out; returns how many were copied.
    int GetParticles(Particle* out, int size) const;
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the clock and the particles on (the animation phase calls it; paused systems
    // stand still, stopped ones still age what they emitted).
    void Advance(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForTree(bool withChildren, Fn&& fn);
    void Step(float dt, bool emit);
    void EmitOne();
    // How many more particles may live now.
    int Room() const;
    uint32_t NextRandom();
    State state_ = State::Stopped;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    uint32_t randomState_ = 0;
    bool randomSeeded_ = false;
    int phaseHandle_ = 0;
    std::vector<Particle> particles_;
};

} // namespace Zemble
