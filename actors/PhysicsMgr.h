#pragma once
// PhysicsMgr: lets the scripts step the physics world by hand. They register the objects that
// need physics now; FixedUpdate advances the world by one fixed step only while some are
// registered. One process-wide instance, replaced at every game stop. Main thread only.
#include <cstdint>

class PhysicsMgr {
public:
    static PhysicsMgr& Instance();
    PhysicsMgr() = default;
    ~PhysicsMgr();

    // Transforms are taken into the physics world only at the steps from here on.
    void OnGameStartup();
    // Drops the instance: the next Instance() is a fresh one with no registered objects.
    void OnGameStop();
    void IncSimulatePhysicsObjectCount() { ++simulateCount_; }
    // A decrement with nothing registered is refused with a warning, so one unpaired call
    // cannot keep physics off after the next registration.
    void DecSimulatePhysicsObjectCount();
    void FixedUpdate();

    int32_t simulateCount() const { return simulateCount_; }

private:
    int32_t simulateCount_ = 0;
};
