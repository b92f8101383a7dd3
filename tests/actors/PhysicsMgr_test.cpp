/*
 * Checks that PhysicsMgr advances the physics world from FixedUpdate while its count of registered
 * objects is above zero. The position of one moving body serves as the clock: if it has moved, the
 * world was stepped.
 */
#include "actors/PhysicsMgr.h"

#include <gtest/gtest.h>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "support/LogCapture.h"

namespace {

using Zemble::Vector3;

class PhysicsMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is a singleton, so counts left by an earlier test are cleared first.
        // Automatic simulation is off so that the body moves through the manager's steps alone.
        PhysicsMgr::Instance().OnGameStop();
        Zemble::Physics::SetAutoSimulation(false);
        auto* go = Zemble::GameObject::Create("Body");
        body = go->AddComponent<Zemble::Rigidbody>();
        body->SetUseGravity(false);
        // At speed 1 without gravity, x equals the simulated time: one fixed step of 0.02 moves
        // the body to 0.02.
        body->SetVelocity(Vector3(1, 0, 0));
    }
    void TearDown() override {
        // These settings are global, and the startup test switches transform sync off, so both are
        // put back.
        Zemble::Physics::SetAutoSimulation(true);
        Zemble::Physics::SetAutoSyncTransforms(true);
        PhysicsMgr::Instance().OnGameStop();
    }
    float X() const { return body->position().x; }

    Zemble::FrameStepper frames;
    Zemble::Rigidbody* body = nullptr;
};

TEST_F(PhysicsMgrTest, StepsTheWorldOnlyWhileObjectsAreRegistered) {
    auto& mgr = PhysicsMgr::Instance();
    mgr.FixedUpdate();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    mgr.IncSimulatePhysicsObjectCount();
    mgr.FixedUpdate();
    EXPECT_NEAR(X(), 0.02f, 1e-5f);
    mgr.DecSimulatePhysicsObjectCount();
    mgr.FixedUpdate();
    EXPECT_NEAR(X(), 0.02f, 1e-5f);
}

TEST_F(PhysicsMgrTest, ADecrementAtZeroIsRefusedWithAWarning) {
    testsupport::LogCapture log;
    auto& mgr = PhysicsMgr::Instance();
    mgr.DecSimulatePhysicsObjectCount();
    EXPECT_EQ(mgr.simulateCount(), 0);
    EXPECT_TRUE(log.Contains("[PhysicsMgr] DecSimulatePhysicsObjectCount"));
    // Had the count gone to -1, this increment would bring it to 0 and the body would stay put.
    mgr.IncSimulatePhysicsObjectCount();
    mgr.FixedUpdate();
    EXPECT_NEAR(X(), 0.02f, 1e-5f) << "one registration is enough after the refused decrement";
}

TEST_F(PhysicsMgrTest, GameStopGivesAFreshInstanceAndStartupStopsTransformSync) {
    PhysicsMgr::Instance().IncSimulatePhysicsObjectCount();
    PhysicsMgr::Instance().IncSimulatePhysicsObjectCount();
    PhysicsMgr::Instance().OnGameStop();
    EXPECT_EQ(PhysicsMgr::Instance().simulateCount(), 0);
    PhysicsMgr::Instance().OnGameStartup();
    EXPECT_FALSE(Zemble::Physics::autoSyncTransforms());
}

} // namespace
