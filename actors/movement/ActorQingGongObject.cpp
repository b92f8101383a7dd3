/*
 * Works out how long a jump lasts and registers its type and fields for loading by name.
 */
#include "actors/movement/ActorQingGongObject.h"

#include "platform/engine/core/ValueCodecs.h"
#include <algorithm>

namespace Takrel {

ActorQingGongObject* ActorQingGongObject::New() { return Zemble::Object::Create<ActorQingGongObject>(); }

float ActorQingGongObject::LastKeyTime(const Zemble::AnimationCurve& curve) {
    return curve.length() > 0 ? curve.keys().back().time : 0.0f;
}

// With enabled curves ending at 1.2 s and 2 s, the result is 2 and is stored, so later curve edits
// do not change it until SetTime(0). A disabled curve counts as 0.
float ActorQingGongObject::Time() {
    if (time != 0.0f) return time;
    const float vertical = enableVerticalCurve ? LastKeyTime(verticalCurve) : 0.0f;
    const float horizon = enableHorizonCurve ? LastKeyTime(horizonCurve) : 0.0f;
    time = std::max(vertical, horizon);
    return time;
}

} // namespace Takrel

namespace Takrel {
namespace {
using SO = Zemble::ScriptableObject;
// Loaded from bundles by this name; registered when this file is linked.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    // Each string ties stored data to a member, so keep it when renaming the member. A non-zero
    // stored time takes precedence over the curve lengths.
    SO::RegisterType<ActorQingGongObject>(
        "ActorQingGongObject",
        {
         SO::MakeField("verticalCurve", &ActorQingGongObject::verticalCurve),
         SO::MakeField("horizonCurve", &ActorQingGongObject::horizonCurve),
         SO::MakeField("enableVerticalCurve", &ActorQingGongObject::enableVerticalCurve),
         SO::MakeField("enableHorizonCurve", &ActorQingGongObject::enableHorizonCurve),
         SO::MakeField("time", &ActorQingGongObject::time)});
    return true;
}();
} // namespace
} // namespace Takrel
