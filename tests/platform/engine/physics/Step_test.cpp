/*
 * Drives the frame loop and the physics world by hand and checks when fixed steps run and what
 * they do to bodies. A probe component writes a line to a shared journal for each callback, so
 * tests can check both the count and the order of events. Body tests either let frames run the
 * steps or switch automatic simulation off and call Simulate themselves. The journal outlives a
 * test, so it is cleared before each measured stretch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/base/Errors.h"
#include "support/LogCapture.h"

using namespace Zemble;

namespace {

// The static local is built on first use and lives until the program ends, so all probes append to
// the same list.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class StepProbe : public ScriptBehaviour {
    ZEMBLE_COMPONENT(StepProbe, ScriptBehaviour)
protected:
    void FixedUpdate() override {
        // Records the delta time seen inside the step and whether the clock says a fixed step is
        // running, so a single text comparison checks both.
        Journal().push_back("fixed " + std::to_string(Time::deltaTime()) + (Time::inFixedTimeStep() ? " in" : " out"));
    }
    void Update() override { Journal().push_back("update"); }
    // The receiving object's name comes first and the other's last, which shows which side of a
    // pair got the event.
    void OnTriggerEnter(Collider* other) override { Journal().push_back(name() + " enter " + other->name()); }
    void OnTriggerExit(Collider* other) override { Journal().push_back(name() + " exit " + other->name()); }
    void OnTriggerEnter2D(Collider2D* other) override { Journal().push_back(name() + " enter2D " + other->name()); }
    void OnTriggerExit2D(Collider2D* other) override { Journal().push_back(name() + " exit2D " + other->name()); }
};

int CountFixed() {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, and the comparison adds 1 or
    // 0.
    for (auto& line : Journal()) n += line.rfind("fixed", 0) == 0;
    return n;
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(StepProbe)

TEST(FixedStepTest, StepsPerFrameForATableOfFrameTimes) {
    struct Case {
        const char* name;
        double frame;
        float timeScale;
        int frames;
        int steps;
    };
    // With a step of 0.02 s, a 0.05 s frame makes 2 steps and carries 0.01 s; two such frames hold
    // 0.1 s, which makes 5. The 1 s frame stops at 16 steps, or 0.32 s of the time passed. At half
    // speed, 0.04 s counts as 0.02 s, one step.
    const Case cases[] = {
        {"0.05 s makes two and carries the rest", 0.05, 1, 1, 2},
        {"the carried rest makes a third", 0.05, 1, 2, 5},
        {"0.1 s makes five", 0.1, 1, 1, 5},
        {"time scale 0 makes none", 0.05, 0, 3, 0},
        {"a 1 s hitch is capped at the maximum frame time", 1.0, 1, 1, 16},
        {"half speed", 0.04, 0.5f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStepper frames;
        Journal().clear();
        Time::SetTimeScale(c.timeScale);
        GameObject::Create("Probe")->AddComponent<StepProbe>();
        frames.Step(1, 0.0);  // Start runs; no time passes
        // Drops whatever the starting frame wrote, so only the measured frames are counted.
        Journal().clear();
        frames.Step(c.frames, c.frame);
        EXPECT_EQ(CountFixed(), c.steps);
    }
}

TEST(FixedStepTest, FixedUpdateRunsBeforeUpdateWithTheStepAsDeltaTime) {
    FrameStepper frames;
    GameObject::Create("Probe")->AddComponent<StepProbe>();
    frames.Step(1, 0.0);
    Journal().clear();
    frames.Step(1, 0.04);
    // A 0.04 s frame holds two steps of 0.02 s, giving two fixed lines and one update line.
    ASSERT_EQ(Journal().size(), 3u);
    // Built from the float 0.02f with the same conversion the probe uses, so the texts match digit
    // for digit.
    EXPECT_EQ(Journal()[0], "fixed " + std::to_string(0.02f) + " in");
    EXPECT_EQ(Journal()[1], Journal()[0]);
    EXPECT_EQ(Journal()[2], "update");
    // Once the frame is over, the clock must report the frame's own delta time again, not the
    // step's.
    EXPECT_FALSE(Time::inFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.04f);
    EXPECT_NEAR(Time::fixedTime(), 0.04f, 1e-6f);
    // A step of 0 would never end the loop.
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), ArgumentException);
    EXPECT_THROW(Time::SetFixedDeltaTime(NAN), ArgumentException);
    // Halving the step doubles the count: 0.04 / 0.01 = 4.
    Time::SetFixedDeltaTime(0.01f);
    Journal().clear();
    frames.Step(1, 0.04);
    EXPECT_EQ(CountFixed(), 4);
}

TEST(RigidbodyTest, CapsuleDroppedOnABoxLandsAndRests) {
    FrameStepper frames;
    auto* ground = GameObject::Create("Ground");
    auto* box = ground->AddComponent<BoxCollider>();
    box->SetSize({10, 1, 10});  // top at y = 0.5
    auto* slippery = Object::Create<PhysicMaterial>();
    // Without friction on either surface, the contact has no sideways grip that could shift the
    // capsule off x = 0.
    slippery->dynamicFriction = slippery->staticFriction = 0;
    box->SetSharedMaterial(slippery);
    auto* actor = GameObject::Create("Actor");
    actor->transform()->SetPosition({0, 3, 0});
    actor->AddComponent<CapsuleCollider>()->SetSharedMaterial(slippery);  // bottom 1 below the centre
    auto* body = actor->AddComponent<Rigidbody>();
    // From here on only the Simulate calls advance the bodies, so the loop's step count is exact.
    Physics::SetAutoSimulation(false);
    int steps = 0;
    while (steps < 200) {
        Physics::Simulate(0.02f);
        ++steps;
        // Landing needs both a low position and a low speed; falling through the height limit is
        // not enough.
        if (actor->transform()->position().y < 1.6f && std::fabs(body->velocity().y) < 0.05f) break;
    }
    EXPECT_LT(steps, 100);
    // Another 2 s of steps shows that the capsule stays at rest. Its centre belongs at 0.5 + 1 =
    // 1.5.
    for (int i = 0; i < 100; ++i) Physics::Simulate(0.02f);
    EXPECT_NEAR(actor->transform()->position().y, 1.5f, 0.02f);  // no sinking
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.25f);
    EXPECT_NEAR(actor->transform()->position().x, 0.0f, 1e-4f);
}

TEST(RigidbodyTest, DragLawForceModesAndRefusals) {
    FrameStepper frames;
    Physics::SetAutoSimulation(false);
    auto* go = GameObject::Create("Body");
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(2.0f);
    body->SetVelocity({10, 0, 0});
    Physics::Simulate(0.1f);
    // Drag divides the speed by 1 + drag * dt = 1.2, and the position then moves with the reduced
    // speed: 8.333 * 0.1 = 0.833.
    EXPECT_NEAR(body->velocity().x, 10.0f / 1.2f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().x, 10.0f / 1.2f * 0.1f, 1e-4f);

    body->SetDrag(0);
    body->SetMass(2.0f);
    struct Case {
        ForceMode mode;
        float dv;  // velocity gained over one 0.1 s step from a push of 4
    };
    // With mass 2 and dt 0.1, Force gives 4 / 2 * 0.1 = 0.2, Acceleration ignores mass for 4 * 0.1
    // = 0.4, Impulse ignores time for 4 / 2 = 2, and VelocityChange ignores both.
    for (Case c : {Case{ForceMode::Force, 0.2f}, Case{ForceMode::Acceleration, 0.4f}, Case{ForceMode::Impulse, 2.0f},
                   Case{ForceMode::VelocityChange, 4.0f}}) {
        // Start from rest so that each row measures only its own push.
        body->SetVelocity(Vector3::zero);
        body->AddForce({0, 0, 4}, c.mode);
        Physics::Simulate(0.1f);
        EXPECT_NEAR(body->velocity().z, c.dv, 1e-4f) << static_cast<int>(c.mode);
    }

    testsupport::LogCapture log;
    body->SetVelocity({NAN, 0, 0});
    body->MovePosition({0, INFINITY, 0});
    // Each refused call logs one error, and the velocity keeps its last finite value.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(std::isfinite(body->velocity().x));

    // Gravity, frozen axes, and MovePosition at the next step.
    body->SetVelocity(Vector3::zero);
    body->SetUseGravity(true);
    body->SetConstraints(FreezePositionX);
    body->SetVelocity({5, 0, 0});
    Vector3 before = go->transform()->position();
    Physics::Simulate(0.1f);
    // The 5 units per second along x have no effect on the frozen axis, while gravity still adds
    // -9.81 * 0.1 to y.
    EXPECT_NEAR(go->transform()->position().x, before.x, 1e-6f);
    EXPECT_NEAR(body->velocity().y, -0.981f, 1e-4f);
    body->MovePosition({0, 7, 0});
    // MovePosition has only stored its target; the body still shows the result of the earlier
    // gravity step until Simulate runs.
    EXPECT_NEAR(go->transform()->position().y, before.y + body->velocity().y * 0.1f, 1e-4f);
    Physics::Simulate(0.1f);
    EXPECT_NEAR(go->transform()->position().y, 7.0f, 1e-4f);
}

TEST(RigidbodyTest, AutomaticStepsFollowTheFixedStepUnlessSwitchedOff) {
    FrameStepper frames;
    auto* body = GameObject::Create("Body")->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    // Five steps of 0.02 s at 1 unit per second move the body 0.1.
    frames.Step(1, 0.1);
    EXPECT_NEAR(body->transform()->position().x, 0.1f, 1e-4f);
    Physics::SetAutoSimulation(false);
    frames.Step(1, 0.1);
    // With automatic steps off, a whole frame passes without moving the body; the manual 0.5 s
    // step then brings it to 0.6.
    EXPECT_NEAR(body->transform()->position().x, 0.1f, 1e-4f);
    Physics::Simulate(0.5f);
    EXPECT_NEAR(body->transform()->position().x, 0.6f, 1e-4f);
}

TEST(TriggerTest, EnterAndExitOnceEachOnBothObjects) {
    FrameStepper frames;
    auto* zone = GameObject::Create("Zone");
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    zoneBox->SetIsTrigger(true);
    zoneBox->SetSize({2, 2, 2});
    zone->AddComponent<StepProbe>();
    auto* mover = GameObject::Create("Mover");
    mover->transform()->SetPosition({-3, 0, 0});
    mover->AddComponent<SphereCollider>();
    mover->AddComponent<StepProbe>();
    auto* body = mover->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({5, 0, 0});  // through the zone in 1.2 s
    // A static collider inside the zone (off the mover's path), without a body, gives no events.
    auto* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({0, 0, 0.8f});
    // The rock's near side is at z = 0.7 and the mover's radius is 0.5, so they pass 0.2 apart and
    // the rock cannot disturb the path.
    rock->AddComponent<SphereCollider>()->SetRadius(0.1f);
    Journal().clear();
    // At 5 units per second the mover ends at x = 7, well clear of the zone, so the exit falls
    // within the run.
    frames.StepSeconds(2.0, 0.05);
    std::vector<std::string> events;
    // Keeps only the trigger lines; the probes also write fixed and update lines in between.
    for (auto& line : Journal())
        if (line.find("enter") != std::string::npos || line.find("exit") != std::string::npos) events.push_back(line);
    std::vector<std::string> want{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"};
    // Comparing the whole list checks the order as well, with the trigger's object told first, and
    // rules out repeated events while the shapes overlap.
    EXPECT_EQ(events, want);
}

TEST(TriggerTest, FlatTriggersEnterAndExitOnce) {
    FrameStepper frames;
    auto* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    zone->AddComponent<StepProbe>();
    auto* mover = GameObject::Create("Ball");
    mover->transform()->SetPosition({0, 3, 0});
    mover->AddComponent<CircleCollider2D>();
    mover->AddComponent<StepProbe>();
    auto* body = mover->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    // Falling at a constant 5 from y = 3, the ball passes through the zone and reaches y = -7
    // after 2 s.
    body->SetVelocity({0, -5});
    Journal().clear();
    frames.StepSeconds(2.0, 0.05);
    std::vector<std::string> events;
    for (auto& line : Journal())
        if (line.find("2D") != std::string::npos) events.push_back(line);
    std::vector<std::string> want{"Zone enter2D Ball", "Ball enter2D Zone", "Zone exit2D Ball", "Ball exit2D Zone"};
    EXPECT_EQ(events, want);
}

TEST(RigidbodyTest, InterpolationShowsThePoseBetweenTheLastTwoSteps) {
    FrameStepper frames;
    auto* body = GameObject::Create("Body")->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    frames.Step(1, 0.03);  // one step (x 0.02) and 0.01 s left over: halfway from 0 to 0.02
    // The body reports the simulated pose, while the transform shows the blended one, which lags
    // by up to a step.
    EXPECT_NEAR(body->position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(body->transform()->position().x, 0.01f, 1e-4f);
    frames.Step(1, 0.01);  // the second step with nothing left over: the shown pose is the one before it
    EXPECT_NEAR(body->position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(body->transform()->position().x, 0.02f, 1e-4f);
    frames.Step(1, 0.015);  // no step; three quarters of the way
    // The carried 0.015 s is 0.75 of a step, so the shown x is 0.02 + 0.75 * 0.02 = 0.035.
    EXPECT_NEAR(body->transform()->position().x, 0.035f, 1e-4f);
}
