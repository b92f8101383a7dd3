#pragma once
// Per-renderer material instances that restore the shared materials they replaced. Started
// with the script host, stepped each frame, stopped on restart.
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
