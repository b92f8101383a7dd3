// Particles age, move and die on the stepped clock; Simulate runs them on at once, with or
// without the children, from where they are or from a restart.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

using namespace Zemble;

namespace {

ParticleSystem* Quiet(GameObject* go) {
    auto* p = go->AddComponent<ParticleSystem>();
    p->emissionRate = 0.0f;
    p->startSpeed = 2.0f;
    p->startLifetime = 1.0f;
    return p;
}

} // namespace

TEST(ParticleSimulation, ParticlesMoveAgeAndDie) {
    FrameStepper frames;
    auto* go = GameObject::Create("Sparks");
    ParticleSystem* p = Quiet(go);
    p->Emit(3);
    ASSERT_EQ(p->particleCount(), 3);
    frames.Step(3, 0.1);  // 0.3 s at 2 units/s along up
    std::vector<Particle> out(8);
    ASSERT_EQ(p->GetParticles(out.data(), 8), 3);
    EXPECT_NEAR(out[0].position.y, 0.6f, 1e-4f);
    EXPECT_NEAR(out[0].remainingLifetime, 0.7f, 1e-4f);
    EXPECT_NEAR(out[0].age(), 0.3f, 1e-4f);
    EXPECT_NE(out[0].randomSeed, out[1].randomSeed);
    // A smaller buffer takes what fits.
    EXPECT_EQ(p->GetParticles(out.data(), 2), 2);
    frames.Step(8, 0.1);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(ParticleSimulation, EmissionGravityVelocityCurvesAndCap) {
    FrameStepper frames;
    auto* go = GameObject::Create("Rain");
    ParticleSystem* p = Quiet(go);
    p->startSpeed = 0.0f;
    p->gravityModifier = 1.0f;
    p->velocityOverLifetime.enabled = true;
    p->velocityOverLifetime.x = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    p->Emit(1);
    p->Simulate(0.5f, false, false);
    const Particle& q = p->particles()[0];
    EXPECT_NEAR(q.position.x, 1.5f, 1e-3f);
    EXPECT_LT(q.velocity.y, -4.0f);  // fell for half a second
    EXPECT_LT(q.position.y, -1.0f);

    p->Clear();
    p->emissionRate = 100.0f;
    p->maxParticles = 10;
    frames.Step(10, 0.05);
    EXPECT_EQ(p->particleCount(), 10);
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(ParticleSimulation, SimulateWithAndWithoutChildrenAndRestart) {
    FrameStepper frames;
    auto* root = GameObject::Create("Effect");
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    ParticleSystem* parent = Quiet(root);
    ParticleSystem* sub = Quiet(child);
    parent->Pause();
    parent->Emit(1);
    sub->Emit(1);
    parent->Simulate(0.25f, false, false);
    EXPECT_NEAR(parent->particles()[0].position.y, 0.5f, 1e-4f);
    EXPECT_NEAR(sub->particles()[0].position.y, 0.0f, 1e-4f);
    EXPECT_TRUE(parent->isPaused());  // the state stays
    parent->Simulate(0.25f, true, false);
    EXPECT_NEAR(parent->particles()[0].position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(sub->particles()[0].position.y, 0.5f, 1e-4f);
    // Paused systems stand still in the frame.
    frames.Step(5, 0.1);
    EXPECT_NEAR(parent->particles()[0].position.y, 1.0f, 1e-4f);
    // A restart clears and emits from time 0.
    parent->emissionRate = 10.0f;
    parent->Simulate(0.5f, false, true);
    EXPECT_EQ(parent->particleCount(), 5);
}

TEST(ParticleSimulation, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    FrameStepper frames;
    auto* go = GameObject::Create("Trail");
    go->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    ParticleSystem* p = Quiet(go);
    p->startSpeed = 0.0f;
    p->simulationSpace = ParticleSystemSimulationSpace::World;
    p->Emit(1);
    go->transform()->SetPosition(Vector3(20.0f, 0.0f, 0.0f));
    frames.Step();
    EXPECT_NEAR(p->particles()[0].position.x, 10.0f, 1e-4f);
}

// Stored settings at the ends of their ranges: a frame still ends (the span of a step is cut
// into a bounded number of pieces, a carry of particles beyond every count emits what there is
// room for), and no more particles live than a frame can move.
TEST(ParticleSimulation, SettingsAtTheEndsOfTheirRangesKeepAFrameBounded) {
    struct Case {
        const char* name;
        float simulationSpeed, emissionRate;
        int maxParticles;
        int expected;  // live particles after two frames
    } cases[] = {
        {"the fastest simulation", 3.4e38f, 10.0f, 1000, 0},        // every particle's life is over at once
        {"a rate beyond every count", 1.0f, 1e30f, 1000, 1000},      // as many as the system holds
        {"an infinite rate", 1.0f, std::numeric_limits<float>::infinity(), 1000, 1000},
        {"the most particles", 1.0f, 1e30f, 2147483647, ParticleSystem::kMaxParticleCount},  // the cap on one system
        {"a rate and a speed at their ends", 2147483647.0f, 1e30f, 2147483647, ParticleSystem::kMaxParticleCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStepper frames;
        auto* go = GameObject::Create("Sparks");
        auto* p = go->AddComponent<ParticleSystem>();
        p->simulationSpeed = c.simulationSpeed;
        p->emissionRate = c.emissionRate;
        p->maxParticles = c.maxParticles;
        p->startLifetime = 1e30f;
        if (c.expected == 0) p->startLifetime = 5.0f;
        frames.Step(2, 0.1);
        if (c.expected == 0) EXPECT_LE(p->particleCount(), 1000);
        else EXPECT_EQ(p->particleCount(), c.expected);
        p->Emit(2147483647);
        EXPECT_LE(p->particleCount(), ParticleSystem::kMaxParticleCount);
        Object::DestroyImmediate(go);
    }
}
