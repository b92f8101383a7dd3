#pragma once
// Objects culled per camera by distance; cleared when the game restarts.
#include "framework/core/Singleton.h"

class CameraCullObjMgr : public Takrel::Singleton<CameraCullObjMgr> {
public:
    void OnGameStop() {}
};
