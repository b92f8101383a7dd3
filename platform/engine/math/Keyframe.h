#pragma once
// One key of an animation curve: value at a time, with the slopes (value per second) on each side
// and optional Bezier weights.
#include "platform/engine/math/Mathf.h"

namespace Zemble {

// Which sides of a key use their weight; the numbers are the engine's.
enum class WeightedMode : int { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    // The weight a side has when it is not weighted: the cubic Hermite curve.
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 0.0f;
    float outWeight = 0.0f;
    WeightedMode weightedMode = WeightedMode::None;
    // Editor tangent mode bits, kept and stored with the key; evaluation does not read them.
    int tangentMode = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    // Weighted on both sides.
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_, float outWeight_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_), inWeight(inWeight_),
          outWeight(outWeight_), weightedMode(WeightedMode::Both) {}

    bool inWeighted() const { return (static_cast<int>(weightedMode) & static_cast<int>(WeightedMode::In)) != 0; }
    bool outWeighted() const { return (static_cast<int>(weightedMode) & static_cast<int>(WeightedMode::Out)) != 0; }

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

} // namespace Zemble
