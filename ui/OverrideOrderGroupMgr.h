#pragma once
// Sorting-order override groups of the game UI, process-wide. Started with every start of the
// script host and stopped on restart.
#include "framework/core/Singleton.h"

class OverrideOrderGroupMgr : public Takrel::Singleton<OverrideOrderGroupMgr> {
public:
    void OnGameStartup() { running_ = true; }
    void OnGameStop() { running_ = false; }
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
};
