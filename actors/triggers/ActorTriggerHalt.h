#pragma once
// Halt trigger (hit-stop): slows the whole game's time scale for a moment of real time.
#include "actors/triggers/ActorTriggerBase.h"

namespace Takrel {

class ActorTriggerHalt : public ActorTriggerBase {
public:
    // Serialised.
    float haltTime = 0.0f;
    float slowDown = 0.0f;

    float HaltTime() const { return haltTime; }
    float SlowDown() const { return slowDown; }
    float LeftTime() const { return leftTime; }
    bool IsHalting() const { return leftTime > 0.0f; }

    // Back to normal speed at once (time scale 1, idle).
    void EndHalt();

protected:
    void Fire(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info) override;
    void OnUpdate() override;

private:
    float leftTime = -1.0f;
};

} // namespace Takrel
