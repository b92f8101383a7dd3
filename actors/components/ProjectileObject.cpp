/*
 * Flies one pooled effect from a start point to an aim that may move, then shows a pooled hit
 * effect there. Prepare arms the entry and must come before Step, which counts down the delay,
 * spawns the effect and moves it each frame until Land ends the flight. The straight-line position
 * is kept apart from the shown one, so the curve offsets never feed back into distance or arrival.
 */
#include "actors/components/ProjectileObject.h"

#include "framework/assets/GameObjectPool.h"
#include "framework/core/GameObjectExtensions.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"

namespace Takrel {

namespace {

// Starts a pooled effect that gives itself back when it has finished.
void PlayPooled(EffectControl* fx) {
    fx->Reset();
    Zemble::Ref<Zemble::GameObject> instance(fx->gameObject());
    // The handler holds a reference, not a bare pointer, and tests it, since the object may be
    // gone by the time the effect ends. It is added before Play so that a finish during Play is
    // not missed.
    fx->AddFinishHandler([instance]() {
        if (instance) GameObjectPool::Instance().Free(instance.get(), false);
    });
    fx->Play();
}

} // namespace

ProjectileObject::ProjectileObject()
    : speedCurve(Zemble::AnimationCurve::Linear(0, 1, 1, 1)),
      moveXCurve(Zemble::AnimationCurve::Linear(0, 1, 1, 1)),
      moveYCurve(Zemble::AnimationCurve::Linear(0, 1, 1, 1)) {}

void ProjectileObject::Prepare(const Zemble::Vector3& scale, const Zemble::Vector3& from, int layerValue) {
    sourceScale = scale;
    startPosition = normalPosition = from;
    delayTime = delay;
    layer = layerValue;
    playing = true;
    started = false;
    effect = nullptr;
}

void ProjectileObject::Step(const Zemble::Vector3& targetPosition, float dt) {
    if (!playing) return;
    if (!started) {
        // With delay 0 the first Step already spawns, and the code then falls through to fly a
        // full dt in the same frame.
        delayTime -= dt;
        if (delayTime > 0.0f) return;
        EffectControl* fx = effectPrefab ? GameObjectPool::Instance().Spawn(effectPrefab.get(), nullptr) : nullptr;
        started = true;
        if (!fx) {
            // Nothing to fly: the entry lands where it is, so the volley can still complete.
            Zemble::Debug::LogWarning("[ProjectileMulitiply] a volley entry got no flying effect; it lands at once");
            playing = false;
            return;
        }
        PlayPooled(fx);
        effect = Zemble::Ref<EffectControl>(fx);
    }
    const Zemble::Vector3 aim = targetPosition + targetOffset;
    const Zemble::Vector3 toAim = aim - normalPosition;
    const float remaining = toAim.magnitude();
    // Measured anew each frame because the aim can move. With start 0, aim 10 and position 4,
    // remaining is 6 and progress 0.4; a start on the aim gives progress 1 instead of a division
    // by zero.
    const float total = (aim - startPosition).magnitude();
    const Zemble::Vector3 direction = toAim.normalized();
    const float progress = total > 0.0f ? 1.0f - remaining / total : 1.0f;
    const float speed = speedBase + speedMultiplier * speedCurve.Evaluate(progress);
    const Zemble::Vector3 step = direction * (speed * dt);
    // A remainder too short to normalise counts as arrived; it would never be stepped over.
    if (toAim.sqrMagnitude() > step.sqrMagnitude() && direction.sqrMagnitude() > 0.0f) {
        normalPosition += step;
        Zemble::Vector3 shown = normalPosition;
        // Zero when the flight goes straight up or down, so the sideways offset vanishes there.
        const Zemble::Vector3 side = Zemble::Vector3::Cross(direction, Zemble::Vector3::up);
        if (!Zemble::Mathf::Approximately(moveXMultiplier, 0.0f)) shown += side * (moveXMultiplier * moveXCurve.Evaluate(progress));
        if (!Zemble::Mathf::Approximately(moveYMultiplier, 0.0f))
            shown += Zemble::Vector3::up * (moveYMultiplier * moveYCurve.Evaluate(progress));
        if (effect) {
            effect->transform()->SetPosition(shown);
            effect->transform()->LookAt(aim);
        }
        return;
    }
    Land(aim);
}

void ProjectileObject::Land(const Zemble::Vector3& aim) {
    playing = false;
    if (!effect) return;
    Zemble::Transform* t = effect->transform();
    t->SetPosition(aim);
    // Read before Stop, so the hit effect takes the place and heading the flying one had on
    // arrival.
    const Zemble::Vector3 position = t->position();
    const Zemble::Quaternion rotation = t->rotation();
    effect->Stop();
    if (!hitEffect) return;
    if (auto* hit = GameObjectPool::Instance().Spawn(hitEffect.get(), nullptr)) {
        hit->transform()->SetPositionAndRotation(position, rotation);
        hit->transform()->SetLocalScale(sourceScale);
        GameObjectExtensions::SetLayerRecursively(hit->gameObject(), layer);
        PlayPooled(hit);
    }
}

} // namespace Takrel
