/*
 * Moves its own object to a target and reports arrival through callbacks. Play follows a transform
 * and Play2 a fixed point; both go through Launch, which takes the object's current position as
 * the start, so the object must be placed first. Update then speeds up and advances the
 * straight-line position until a step would reach the target, and Arrive shows the hit effect and
 * calls back. The stored callbacks double as the in-flight flag, so a launch needs at least one of
 * them to move.
 */
#include "actors/components/ProjectileSingle.h"

#include "platform/engine/core/ValueCodecs.h"
#include "boot/events/EventDispatcher.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/core/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ProjectileSingle, ZEMBLE_FIELD(speed), ZEMBLE_FIELD(acceleration), ZEMBLE_FIELD(moveXCurve),
                          ZEMBLE_FIELD(moveXMultiplier), ZEMBLE_FIELD(moveYCurve), ZEMBLE_FIELD(moveYMultiplier), ZEMBLE_FIELD(hitEffect),
                          ZEMBLE_FIELD(hitEffectWithRotation))

namespace Takrel {

ProjectileSingle::ProjectileSingle()
    : moveXCurve(Zemble::AnimationCurve::Linear(0, 1, 1, 1)), moveYCurve(Zemble::AnimationCurve::Linear(0, 1, 1, 1)) {}

void ProjectileSingle::Awake() { effect = Zemble::Ref<EffectControl>(GetComponent<EffectControl>()); }

bool ProjectileSingle::GameRootRunning() {
    // Walks the list of all objects, so Arrive asks only when there is no event channel.
    for (Zemble::Object* o : Zemble::Object::AllObjects())
        if (o->TypeName() == "GameRoot") return true;
    return false;
}

void ProjectileSingle::Play(const Zemble::Vector3& scale, Zemble::Transform* aim, int layerValue, Callback hit, Callback complete) {
    target = Zemble::Ref<Zemble::Transform>(aim);
    if (aim) targetPosition = aim->position();
    Launch(scale, layerValue, std::move(hit), std::move(complete));
}

void ProjectileSingle::Play2(const Zemble::Vector3& scale, const Zemble::Vector3& point, int layerValue, Callback hit, Callback complete) {
    // Clears a target left from an earlier Play, or Update would overwrite the fixed point with
    // that transform's position.
    target = nullptr;
    targetPosition = point;
    Launch(scale, layerValue, std::move(hit), std::move(complete));
}

void ProjectileSingle::Launch(const Zemble::Vector3& scale, int layerValue, Callback hit, Callback complete) {
    sourceScale = scale;
    layer = layerValue;
    hitCallback = std::move(hit);
    completeCallback = std::move(complete);
    startPosition = normalPosition = transform()->position();
    currentSpeed = speed;
    if (effect) {
        effect->Reset();
        effect->Play();
    }
}

void ProjectileSingle::Update() {
    if (!hitCallback && !completeCallback) return;
    // Once the reference is empty, the last position read stays the aim and the flight ends there.
    if (target) targetPosition = target->position();
    const float dt = Zemble::Time::deltaTime();
    // Speed grows before the move: from speed 5 and acceleration 10 with dt 0.1, the first step
    // covers 0.6 and the second 0.7.
    currentSpeed += acceleration * dt;
    const Zemble::Vector3 toTarget = targetPosition - normalPosition;
    const float remaining = toTarget.magnitude();
    const float total = (targetPosition - startPosition).magnitude();
    const Zemble::Vector3 direction = toTarget.normalized();
    const Zemble::Vector3 step = direction * (currentSpeed * dt);
    // A remainder too short to normalise counts as arrived; it would never be stepped over.
    if (step.sqrMagnitude() >= toTarget.sqrMagnitude() || direction.sqrMagnitude() == 0.0f) {
        Arrive();
        return;
    }
    // Taken before the move, so the curves are read at the fraction covered when this step began.
    const float progress = total > 0.0f ? 1.0f - remaining / total : 1.0f;
    normalPosition += step;
    const Zemble::Vector3 side = Zemble::Vector3::Cross(direction, Zemble::Vector3::up);
    Zemble::Vector3 shown = normalPosition;
    if (!Zemble::Mathf::Approximately(moveXMultiplier, 0.0f)) shown += side * (moveXMultiplier * moveXCurve.Evaluate(progress));
    if (!Zemble::Mathf::Approximately(moveYMultiplier, 0.0f))
        shown += Zemble::Vector3::up * (moveYMultiplier * moveYCurve.Evaluate(progress));
    transform()->SetPosition(shown);
    transform()->LookAt(targetPosition);
}

void ProjectileSingle::Arrive() {
    Zemble::Transform* t = transform();
    t->SetPosition(targetPosition);
    if (hitEffect) {
        // With a channel, the prefab and its placement are handed over and nothing is spawned
        // here.
        if (EventDispatcher* channel = EventDispatcher::Instance()) {
            channel->OnProjectileSingleEffect(hitEffect.get(), t->position(), t->rotation(), hitEffectWithRotation, sourceScale, layer);
        } else if (!GameRootRunning()) {
            // A scene running without the game's start-up: show the hit here.
            if (auto* hit = GameObjectPool::Instance().Spawn(hitEffect.get(), nullptr)) {
                Zemble::Transform* h = hit->transform();
                h->SetPosition(t->position());
                if (hitEffectWithRotation) h->SetRotation(t->rotation());
                h->SetLocalScale(sourceScale);
                GameObjectExtensions::SetLayerRecursively(hit->gameObject(), layer);
                hit->Reset();
                Zemble::Ref<Zemble::GameObject> instance(hit->gameObject());
                hit->AddFinishHandler([instance]() {
                    if (instance) GameObjectPool::Instance().Free(instance.get(), false);
                });
                hit->Play();
            }
        }
        // With the game running but no event channel yet, the hit shows nothing; the
        // projectile's own effect stays linked for its next launch.
    }
    // Both are moved out and cleared before either runs, so a callback may launch again without
    // its new callbacks being wiped. The explicit null matters because Update tests them and a
    // moved-from one need not be empty. Should the hit callback relaunch, the old flight's
    // complete callback still runs after it.
    Callback hit = std::move(hitCallback);
    hitCallback = nullptr;
    Callback complete = std::move(completeCallback);
    completeCallback = nullptr;
    if (hit) hit();
    if (complete) complete();
}

} // namespace Takrel
