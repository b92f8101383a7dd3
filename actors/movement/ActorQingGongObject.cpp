#include "actors/movement/ActorQingGongObject.h"

#include <algorithm>

namespace Takrel {

ActorQingGongObject* ActorQingGongObject::New() { return Zemble::Object::Create<ActorQingGongObject>(); }

float ActorQingGongObject::LastKeyTime(const Zemble::AnimationCurve& curve) {
    return curve.length() > 0 ? curve.keys().back().time : 0.0f;
}

float ActorQingGongObject::Time() {
    if (time != 0.0f) return time;
    const float vertical = enableVerticalCurve ? LastKeyTime(verticalCurve) : 0.0f;
    const float horizon = enableHorizonCurve ? LastKeyTime(horizonCurve) : 0.0f;
    time = std::max(vertical, horizon);
    return time;
}

} // namespace Takrel
