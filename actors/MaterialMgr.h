#pragma once
// Least form of the per-renderer material instances (which restore the shared materials they
// replaced). It holds no instances yet and only records whether it runs: started with the
// script host, stopped on restart; the per-frame step does nothing.
#include "framework/core/Singleton.h"

class MaterialMgr : public Takrel::Singleton<MaterialMgr> {
public:
    void OnGameStartup() { running_ = true; }
    void Update() {}
    void OnGameStop() { running_ = false; }
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
};
