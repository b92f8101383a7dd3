#pragma once
// HostHeartbeat: the component scene 0 holds until the game's own start-up component exists.
// It logs that the host started, a line per second of real time, and a last line at quit.
#include <string>

#include "platform/engine/ScriptBehaviour.h"

class HostHeartbeat : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(HostHeartbeat, Zemble::ScriptBehaviour)
public:
    std::string streamingAssets;
    std::string persistentData;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    double nextBeat_ = 1.0;
};
