#pragma once
// One entry of a projectile volley: after its delay it spawns its flying effect from the pool
// and flies it to the aim with a speed curve; on landing it stops the effect and shows its hit
// effect.
#include "actors/components/EffectControl.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class ProjectileObject {
public:
    ProjectileObject();

    // Serialised.
    Zemble::Ref<EffectControl> effectPrefab;
    float delay = 0.0f;
    float speedBase = 5.0f;
    Zemble::AnimationCurve speedCurve;
    float speedMultiplier = 5.0f;
    Zemble::AnimationCurve moveXCurve;
    float moveXMultiplier = 1.0f;
    Zemble::AnimationCurve moveYCurve;
    float moveYMultiplier = 1.0f;
    Zemble::Vector3 targetOffset;
    Zemble::Ref<EffectControl> hitEffect;

    // Arms the entry for a launch from `from`.
    void Prepare(const Zemble::Vector3& scale, const Zemble::Vector3& from, int layer);
    // One frame of waiting or flight toward targetPosition + targetOffset.
    void Step(const Zemble::Vector3& targetPosition, float deltaTime);

    bool Playing() const { return playing; }
    bool Started() const { return started; }
    EffectControl* Effect() const { return effect.get(); }
    const Zemble::Vector3& NormalPosition() const { return normalPosition; }

private:
    void Land(const Zemble::Vector3& aim);

    Zemble::Vector3 sourceScale{1, 1, 1};
    float delayTime = 0.0f;
    int layer = 0;
    Zemble::Ref<EffectControl> effect;
    Zemble::Vector3 startPosition;
    Zemble::Vector3 normalPosition;
    bool playing = false;
    bool started = false;
};

} // namespace Takrel
