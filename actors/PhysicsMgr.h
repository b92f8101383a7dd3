#pragma once
// Physics helpers shared by actors; reset when the game restarts.
#include "framework/core/Singleton.h"

class PhysicsMgr : public Takrel::Singleton<PhysicsMgr> {
public:
    void OnGameStop() {}
};
