#pragma once
// Animation curves as one line of text: "preWrap,postWrap,n" and then five fields per key
// (time, value, in-tangent, out-tangent, tangent mode). Key weights are not kept.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math/AnimationCurve.h"

namespace Takrel {

class AnimationCurveExtensions {
public:
    static std::string ToData(const Zemble::AnimationCurve& curve);
    // A new curve, or std::nullopt when the text is not curve data.
    static std::optional<Zemble::AnimationCurve> TryParseFromData(std::string_view data);
};

} // namespace Takrel
