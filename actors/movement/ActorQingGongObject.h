#pragma once
// One authored light-skill jump: a vertical-speed curve and a forward-speed curve over the time
// since the jump began.
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/math/AnimationCurve.h"

namespace Takrel {

class ActorQingGongObject : public Zemble::ScriptableObject {
public:
    static ActorQingGongObject* New();

    Zemble::AnimationCurve verticalCurve;
    Zemble::AnimationCurve horizonCurve;
    bool enableVerticalCurve = false;
    bool enableHorizonCurve = false;
    float time = 0.0f;

    const Zemble::AnimationCurve& VerticalCurve() const { return verticalCurve; }
    void SetVerticalCurve(Zemble::AnimationCurve curve) { verticalCurve = std::move(curve); }
    const Zemble::AnimationCurve& HorizonCurve() const { return horizonCurve; }
    void SetHorizonCurve(Zemble::AnimationCurve curve) { horizonCurve = std::move(curve); }
    bool EnableVerticalCurve() const { return enableVerticalCurve; }
    void SetEnableVerticalCurve(bool value) { enableVerticalCurve = value; }
    bool EnableHorizonCurve() const { return enableHorizonCurve; }
    void SetEnableHorizonCurve(bool value) { enableHorizonCurve = value; }
    // The set total time, or (when 0) the latest last key of the enabled curves, kept from then on.
    float Time();
    void SetTime(float value) { time = value; }

    // Time of a curve's last key (0 for a curve without keys).
    static float LastKeyTime(const Zemble::AnimationCurve& curve);
};

} // namespace Takrel
