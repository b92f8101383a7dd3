#pragma once
// Least form of the physics helpers shared by actors: it holds nothing yet, so the restart
// reset does nothing.
#include "framework/core/Singleton.h"

class PhysicsMgr : public Takrel::Singleton<PhysicsMgr> {
public:
    void OnGameStop() {}
};
