#pragma once
// Samples the frame rate on the object it is added to: frames counted over real time, the
// rate of the last completed second.
#include "platform/engine/core/ScriptBehaviour.h"

class FPSSampler : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(FPSSampler, Zemble::ScriptBehaviour)
public:
    float FPS() const { return fps_; }

protected:
    void Update() override;

private:
    double windowStart_ = -1;
    int frames_ = 0;
    float fps_ = 0;
};
