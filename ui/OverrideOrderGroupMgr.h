#pragma once
// Least form of the game UI's sorting-order override groups. It keeps no groups yet and only
// records whether it runs: started with every start of the script host, stopped on restart.
#include "framework/core/Singleton.h"

class OverrideOrderGroupMgr : public Takrel::Singleton<OverrideOrderGroupMgr> {
public:
    void OnGameStartup() { running_ = true; }
    void OnGameStop() { running_ = false; }
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
};
