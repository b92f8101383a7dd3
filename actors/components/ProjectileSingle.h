#pragma once
// A projectile that flies its own object, speeding up, along a straight line bent by side and
// height curves, to a moving target or a fixed point; on arrival it shows its hit effect
// (normally through the scripts) and calls back.
#include "actors/components/EffectControl.h"
#include "actors/components/Projectile.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/AnimationCurve.h"

namespace Takrel {

class ProjectileSingle : public Projectile {
    ZEMBLE_COMPONENT(ProjectileSingle, Projectile)
public:
    ProjectileSingle();

    // Serialised.
    float speed = 5.0f;
    float acceleration = 10.0f;
    Zemble::AnimationCurve moveXCurve;
    float moveXMultiplier = 0.0f;
    Zemble::AnimationCurve moveYCurve;
    float moveYMultiplier = 0.0f;
    Zemble::Ref<EffectControl> hitEffect;
    bool hitEffectWithRotation = true;

    void Play(const Zemble::Vector3& scale, Zemble::Transform* target, int layer, Callback hitCallback,
              Callback completeCallback) override;
    void Play2(const Zemble::Vector3& scale, const Zemble::Vector3& targetPosition, int layer, Callback hitCallback,
               Callback completeCallback);
    // One flight step (also run every frame by itself).
    void Update() override;

    EffectControl* Effect() const { return effect.get(); }
    const Zemble::Vector3& NormalPosition() const { return normalPosition; }
    float CurrentSpeed() const { return currentSpeed; }

    // Whether a start-up object of the game runs (so the scripts show hit effects).
    static bool GameRootRunning();

protected:
    void Awake() override;

private:
    void Launch(const Zemble::Vector3& scale, int layer, Callback hitCallback, Callback completeCallback);
    void Arrive();

    Zemble::Vector3 sourceScale{1, 1, 1};
    Zemble::Ref<Zemble::Transform> target;
    int layer = 0;
    Callback hitCallback;
    Callback completeCallback;
    Zemble::Vector3 startPosition;
    Zemble::Vector3 normalPosition;
    float currentSpeed = 0.0f;
    Zemble::Ref<EffectControl> effect;
    Zemble::Vector3 targetPosition;
};

} // namespace Takrel
