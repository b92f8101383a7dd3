#pragma once
// Least form of the per-camera distance culling: no objects are tracked yet, so the restart
// clear does nothing.
#include "framework/core/Singleton.h"

class CameraCullObjMgr : public Takrel::Singleton<CameraCullObjMgr> {
public:
    void OnGameStop() {}
};
