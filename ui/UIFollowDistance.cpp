/*
 * Scales a UI object by the distance between its target and the main camera: full size when near,
 * zero when too far or behind the camera, and by a curve in between. Update polls for movement in
 * turns shared among the enabled instances, while Evaluate picks the size and either applies it or
 * starts a fade that Update carries out. The setters call Evaluate directly, because the poll
 * skips a target and camera that haven't moved. Start has to run Derive before the squared limits
 * can be used.
 */
#include "ui/UIFollowDistance.h"

#include <cmath>

#include "framework/core/IntRange.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/ValueCodecs.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "ui/UIFollowDistanceAnimationCurve.h"

namespace {
// The distance curve is a data asset of its own, so HUD elements share one curve from content.
[[maybe_unused]] const bool curveRegistered = [] {
    using SO = Zemble::ScriptableObject;
    // Registers the curve type during static initialisation, and only if the name isn't taken yet.
    if (!SO::FindType("UIFollowDistanceAnimationCurve"))
        SO::RegisterType<UIFollowDistanceAnimationCurve>("UIFollowDistanceAnimationCurve",
                                                         {SO::MakeField("curve", &UIFollowDistanceAnimationCurve::curve)});
    return true;
}();
} // namespace

ZEMBLE_REGISTER_COMPONENT(UIFollowDistance, ZEMBLE_FIELD(targetTransform), ZEMBLE_FIELD(minDistance),
                          ZEMBLE_FIELD(maxDistance), ZEMBLE_FIELD(animationCurve), ZEMBLE_FIELD(fadeTime))

int& UIFollowDistance::EnabledCount() {
    static int count = 0;
    return count;
}

// Caches what Evaluate needs: limits of 5 and 20 give squares of 25 and 400 and a range of 15. It
// must run again whenever one of its inputs changes.
void UIFollowDistance::Derive() {
    minDistanceSq_ = minDistance * minDistance;
    maxDistanceSq_ = maxDistance * maxDistance;
    distanceRange_ = maxDistance - minDistance;
    // A zero fade time would divide by zero; the old inverse may stay because Evaluate starts no
    // fade then.
    if (fadeTime != 0.0f) inverseFadeTime_ = 1.0f / fadeTime;
}

void UIFollowDistance::SetMinDistance(float value) {
    if (value == minDistance) return;
    minDistance = value;
    Derive();
    Evaluate(false);
}

void UIFollowDistance::SetMaxDistance(float value) {
    if (value == maxDistance) return;
    maxDistance = value;
    Derive();
    Evaluate(false);
}

void UIFollowDistance::SetTargetTransform(Zemble::Transform* target) {
    targetTransform = target;
    // Clearing the target leaves the scale alone until the next poll resets it to full size.
    if (!target) return;
    lastTargetPosition_ = target->position();
    Evaluate(true);
}

void UIFollowDistance::UpdateDistance() {
    Zemble::Transform* target = targetTransform.get();
    Zemble::Camera* camera = Zemble::Camera::main();
    // With nothing to measure, the object shows at full size and a running fade is cancelled.
    if (!target || !camera) {
        targetScale_ = Zemble::Vector3(1, 1, 1);
        transform()->SetLocalScale(targetScale_);
        fadeRemaining_ = -1.0f;
        return;
    }
    const Zemble::Vector3 t = target->position();
    const Zemble::Vector3 c = camera->transform()->position();
    if (t == lastTargetPosition_ && c == lastCameraPosition_) return;
    lastTargetPosition_ = t;
    lastCameraPosition_ = c;
    Evaluate(false);
}

// Without an asset, a default-constructed curve shared by all instances is used.
float UIFollowDistance::Curve(float t) const {
    if (UIFollowDistanceAnimationCurve* asset = animationCurve.get()) return asset->curve.Evaluate(t);
    static const UIFollowDistanceAnimationCurve fallback;
    return fallback.curve.Evaluate(t);
}

void UIFollowDistance::Evaluate(bool immediate) {
    Zemble::Transform* target = targetTransform.get();
    Zemble::Camera* camera = Zemble::Camera::main();
    if (!target || !camera) return;
    const float scaleBefore = transform()->localScale().x;
    const Zemble::Vector3 cameraPosition = camera->transform()->position();
    const Zemble::Vector3 targetPosition = target->position();
    const float d2 = (targetPosition - cameraPosition).sqrMagnitude();
    // The vector from target to camera points against the view direction when the target is ahead:
    // camera at z 0 looking along +z and target at z 10 gives -10, so in front.
    const bool inFront = Zemble::Vector3::Dot(cameraPosition - targetPosition, camera->transform()->forward()) <= 0.0f;

    bool fadeStarted = false;
    if (!inFront || d2 > maxDistanceSq_) {
        targetScale_ = Zemble::Vector3(0, 0, 0);
    } else if (d2 <= minDistanceSq_) {
        targetScale_ = Zemble::Vector3(1, 1, 1);
    } else {
        // With limits 5 and 20, a distance of 12.5 passes 0.5 to the curve. Equal limits can't
        // reach this division, since no distance lies beyond one and within the other. The clamp
        // keeps a curve that overshoots from enlarging the object past 1.
        const float s = Zemble::Mathf::Clamp01(Curve((std::sqrt(d2) - minDistance) / distanceRange_));
        // A fade time of 0 or less fades nothing: the size is set at once below.
        if (targetScale_.x != 0.0f && !immediate && fadeTime > 0.0f) {
            targetScale_ = Zemble::Vector3(s, s, s);
            // A fade already under way keeps its clock and just gets a new goal, so a steadily
            // moving target doesn't restart it at each poll.
            if (fadeRemaining_ <= 0.0f) fadeRemaining_ = fadeTime;
            fadeStarted = true;
        } else {
            targetScale_ = Zemble::Vector3(s, s, s);
        }
    }
    if (!fadeStarted) {
        transform()->SetLocalScale(targetScale_);
        fadeRemaining_ = -1.0f;
    }
    const float scaleAfter = transform()->localScale().x;
    // A scale change of 0.001 equals one sorting step. Larger, nearer objects get higher orders:
    // scale 0.5 over a parent order of 100 gives 600. The step == step test turns NaN into 0, as
    // converting NaN to int is undefined.
    if (Zemble::Canvas* canvas = ownCanvas_.get(); canvas && std::fabs(scaleAfter - scaleBefore) >= 0.001f) {
        canvas->SetOverrideSorting(true);
        // The parent's order may be at the int range's end, and a script may have scaled the
        // object far past 1.
        const float step = Zemble::Mathf::Clamp(scaleAfter * 1000.0f, -1e9f, 1e9f);
        canvas->SetSortingOrder(Takrel::SaturatingAdd(baseSortingOrder_, step == step ? static_cast<int>(step) : 0));
    }
}

void UIFollowDistance::Start() {
    Derive();
    ownCanvas_ = gameObject()->GetComponent<Zemble::Canvas>();
    // The search begins at the parent, so the object's own canvas can't be taken for the base.
    if (Zemble::Transform* parent = transform()->parent())
        if (Zemble::Canvas* parentCanvas = parent->gameObject()->GetComponentInParent<Zemble::Canvas>(true))
            baseSortingOrder_ = parentCanvas->sortingOrder();
}

void UIFollowDistance::OnEnable() {
    // Staggers the polls: three objects enabled together get 1, 2 and 3, poll on successive
    // frames, and then each waits three frames.
    frameCountdown_ = ++EnabledCount();
    // Zeroed positions make the next poll evaluate again for a target or camera away from the
    // origin.
    lastTargetPosition_ = Zemble::Vector3(0, 0, 0);
    lastCameraPosition_ = Zemble::Vector3(0, 0, 0);
}

void UIFollowDistance::OnDisable() {
    --EnabledCount();
    // -1 means no fade is running; the scale stays where the fade had brought it.
    fadeRemaining_ = -1.0f;
}

void UIFollowDistance::Update() {
    if (--frameCountdown_ <= 0) {
        UpdateDistance();
        frameCountdown_ = EnabledCount();
    }
    if (fadeRemaining_ > 0.0f) {
        fadeRemaining_ -= Zemble::Time::deltaTime();
        // The elapsed share of the fade: with a fade time of 0.5 and 0.4 left, t is 0.2. Each step
        // starts from the current scale rather than the one at the start, so the change isn't
        // linear.
        const float t = inverseFadeTime_ * (fadeTime - fadeRemaining_);
        transform()->SetLocalScale(Zemble::Vector3::Slerp(transform()->localScale(), targetScale_, t));
    }
}
