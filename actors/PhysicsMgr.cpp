/*
 * Keeps the one physics stepper in a holder that is filled on first use and emptied at game stop,
 * and steps the world while its count of registered objects is above zero.
 */
#include "actors/PhysicsMgr.h"

#include <memory>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/HostGeneration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/physics/Physics.h"

namespace {
std::unique_ptr<PhysicsMgr>& Held() {
    static std::unique_ptr<PhysicsMgr> instance;
    return instance;
}
} // namespace

// The reference dies with OnGameStop, so fetch it anew instead of keeping it.
PhysicsMgr& PhysicsMgr::Instance() {
    auto& held = Held();
    if (!held) held = std::make_unique<PhysicsMgr>();
    return *held;
}

void PhysicsMgr::OnGameStartup() { Zemble::Physics::SetAutoSyncTransforms(false); }

PhysicsMgr::~PhysicsMgr() { Zemble::HostGeneration::Retire(this); }

void PhysicsMgr::OnGameStop() {
    // Taken out first and released on return: this object may be the one held.
    std::unique_ptr<PhysicsMgr> dropped = std::move(Held());
}

void PhysicsMgr::DecSimulatePhysicsObjectCount() {
    if (simulateCount_ <= 0) {
        Zemble::Debug::LogWarning("[PhysicsMgr] DecSimulatePhysicsObjectCount with no registered object, ignored");
        return;
    }
    --simulateCount_;
}

void PhysicsMgr::FixedUpdate() {
    // Two registered objects still give one step, not two.
    if (simulateCount_ > 0) Zemble::Physics::Simulate(Zemble::Time::fixedDeltaTime());
}
