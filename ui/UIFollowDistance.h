#pragma once
// Scales a HUD element by its target's distance from the main camera: hidden behind the camera
// or beyond maxDistance, full size within minDistance, the curve's value between, fading from
// one middle size to another. A canvas on the element sorts by its scale. Checks are spread
// over frames: with N enabled elements each checks once every N frames.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class Canvas;
class Transform;
}
class UIFollowDistanceAnimationCurve;

class UIFollowDistance : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIFollowDistance, Zemble::ScriptBehaviour)
public:
    float MinDistance() const { return minDistance; }
    void SetMinDistance(float value);
    float MaxDistance() const { return maxDistance; }
    void SetMaxDistance(float value);
    Zemble::Transform* TargetTransform() const { return targetTransform.get(); }
    void SetTargetTransform(Zemble::Transform* target);
    void UpdateDistance();

    static int enabledCount() { return EnabledCount(); }
    const Zemble::Vector3& targetScale() const { return targetScale_; }
    float fadeRemaining() const { return fadeRemaining_; }
    bool Fading() const { return fadeRemaining_ > 0.0f; }

    // Serialised.
    Zemble::Ref<Zemble::Transform> targetTransform;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    Zemble::Ref<UIFollowDistanceAnimationCurve> animationCurve;
    float fadeTime = 0.5f;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Derive();
    void Evaluate(bool immediate);
    float Curve(float t) const;
    static int& EnabledCount();

    float minDistanceSq_ = 0.0f;
    float maxDistanceSq_ = 0.0f;
    float distanceRange_ = 0.0f;
    float inverseFadeTime_ = 2.0f;
    Zemble::Vector3 lastTargetPosition_;
    Zemble::Vector3 lastCameraPosition_;
    Zemble::Ref<Zemble::Canvas> ownCanvas_;
    int baseSortingOrder_ = 0;
    Zemble::Vector3 targetScale_;
    float fadeRemaining_ = -1.0f;
    int frameCountdown_ = 0;
};
