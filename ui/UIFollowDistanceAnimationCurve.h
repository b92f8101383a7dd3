#pragma once
// The scale of a distance-scaled HUD element along its distance range (0 at the minimum
// distance, 1 at the maximum); by default full size near and nothing far.
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/math/AnimationCurve.h"

class UIFollowDistanceAnimationCurve : public Zemble::ScriptableObject {
public:
    Zemble::AnimationCurve curve{Zemble::Keyframe(0.0f, 1.0f), Zemble::Keyframe(1.0f, 0.0f)};
};
