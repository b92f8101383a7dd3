/*
 * Plays the visual side of an attack from rows matched by action name, and tells the caller
 * through callbacks when hits land. The public Play methods choose a row, answer at once when
 * there is nothing to show, and otherwise start a static coroutine. Those coroutines hold the
 * controller through a Ref and test it after waiting, because the actor can go while an asset
 * loads. Effect and projectile instances come from GameObjectPool and go back to it on finish or
 * on an early exit. The switches and the target are passed on to the actor's ActorTriggers.
 */
#include "actors/triggers/ActorController.h"

#include <cmath>

#include "actors/components/EffectControl.h"
#include "actors/components/Projectile.h"
#include "actors/triggers/ActorTriggers.h"
#include "actors/triggers/RecordFieldCodec.h"
#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/core/GameObjectExtensions.h"
#include "framework/core/NumberText.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/physics/Collider.h"
#include "framework/core/GameLayers.h"

namespace Takrel::detail {

struct ProjectileRowFields {
    using Row = ActorController::ProjectileData;
    static auto All() {
        return std::make_tuple(Member("Action", &Row::Action), Member("HurtPosition", &Row::HurtPosition),
                               Member("Projectile", &Row::Projectile), Member("FromPosition", &Row::FromPosition));
    }
};
// The key HitCount is also spelled out in HurtRows, which looks at the raw row before this table
// is used, so the two must change together.
struct HurtRowFields {
    using Row = ActorController::HurtData;
    static auto All() {
        return std::make_tuple(Member("Action", &Row::Action), Member("HurtEffect", &Row::HurtEffect),
                               Member("HurtPosition", &Row::HurtPosition), Member("HurtRotation", &Row::HurtRotation),
                               Member("HitCount", &Row::HitCount), Member("HitInterval", &Row::HitInterval),
                               Member("HitEffect", &Row::HitEffect), Member("HitPosition", &Row::HitPosition),
                               Member("HitRotation", &Row::HitRotation));
    }
};

} // namespace Takrel::detail

// Both codec specialisations must stand before the registration below, since C++ requires a
// specialisation to be declared before the first use that would instantiate the general template.
template <>
struct Zemble::FieldCodec<Takrel::ActorController::ProjectileData>
    : Takrel::detail::RecordCodec<Takrel::ActorController::ProjectileData, Takrel::detail::ProjectileRowFields> {};
template <>
struct Zemble::FieldCodec<Takrel::ActorController::HurtData>
    : Takrel::detail::RecordCodec<Takrel::ActorController::HurtData, Takrel::detail::HurtRowFields> {};

namespace {
// A stored hit count past the most hits is refused with its row named, before any row is read.
Zemble::ComponentField HurtRows(Zemble::ComponentField field) {
    // The earlier reader is copied into the lambda because field.read is being replaced; calling
    // field.read from inside would lead back to this wrapper.
    field.read = [read = field.read](Zemble::Component& c, const nlohmann::json& j, const Zemble::SerializeContext& context) {
        if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i) {
                const nlohmann::json& row = j[i];
                // Rows that are not objects, and counts that are missing or not numbers, are left
                // for the wrapped reader to judge.
                if (!row.is_object()) continue;
                auto count = row.find("HitCount");
                // Compared as a double, so a stored number too large for int32_t is still caught
                // before it is narrowed. A count of 1000 passes and 1001 throws.
                if (count != row.end() && count->is_number() && count->get<double>() > Takrel::ActorController::kMaxHitCount)
                    throw Zemble::FieldReadError("[" + std::to_string(i) + "].HitCount",
                                                 "must be at most " + std::to_string(Takrel::ActorController::kMaxHitCount) + " hits");
            }
        }
        read(c, j, context);
    };
    return field;
}
} // namespace

ZEMBLE_REGISTER_COMPONENT(Takrel::ActorController, ZEMBLE_FIELD(projectiles), HurtRows(ZEMBLE_FIELD(hurts)), ZEMBLE_FIELD(areaCollider),
                          ZEMBLE_FIELD(beHurtEffecct), ZEMBLE_FIELD(beHurtPosition), ZEMBLE_FIELD(beHurtAttach))

namespace Takrel {

namespace {

// Gives a rotation about the vertical axis alone: from (0, 0, 0) to (3, 5, 4) the direction
// becomes (3, 0, 4), so the effect does not tilt toward a higher or lower point.
Zemble::Quaternion FlatLook(const Zemble::Vector3& from, const Zemble::Vector3& to) {
    Zemble::Vector3 dir = to - from;
    dir.y = 0;
    // Points straight above one another, or equal, leave no direction to look along.
    if (dir.sqrMagnitude() == 0.0f) return Zemble::Quaternion::identity;
    return Zemble::Quaternion::LookRotation(dir, Zemble::Vector3::up);
}

// Hands a pooled effect its finish handler and starts it (Reset clears handlers, so it comes first).
void PlayPooled(EffectControl* effect) {
    // The handler may run long after this call, so it holds a Ref and frees the instance only if
    // it still exists.
    Zemble::Ref<Zemble::GameObject> instance(effect->gameObject());
    effect->AddFinishHandler([instance]() {
        if (instance) GameObjectPool::Instance().Free(instance.get(), false);
    });
    effect->Play();
}

// Accepts null so that the coroutines can pass on whatever a spawn produced without testing it
// first.
void GiveBack(Zemble::GameObject* instance) {
    if (instance) GameObjectPool::Instance().Free(instance, false);
}

} // namespace

ActorTriggers* ActorController::GetActorTriggers() const { return actorTriggers.get(); }

void ActorController::Awake() { actorTriggers = Zemble::Ref<ActorTriggers>(GetComponent<ActorTriggers>()); }

// A row with an empty asset is passed over, so with two rows for one action the first that names a
// projectile wins. The pointer goes into the projectiles vector and is valid only until that
// vector changes.
const ActorController::ProjectileData* ActorController::FindProjectile(const std::string& action) const {
    for (const auto& row : projectiles)
        if (row.Action == action && !row.Projectile.IsEmpty()) return &row;
    return nullptr;
}

// The first row of the action wins even if its effects are empty, because its hit count and waits
// still matter.
const ActorController::HurtData* ActorController::FindHurt(const std::string& action) const {
    for (const auto& row : hurts)
        if (row.Action == action) return &row;
    return nullptr;
}

bool ActorController::EffectsEnabled() const {
    // An actor without triggers has nothing switching its effects off.
    return !actorTriggers || actorTriggers->EnableEffect();
}

// Splits the text at the bars and reads one wait per hit. With "0.2|0.3" and a count of 3 the
// result is 0.2, 0.3 and 0, with a warning for the third; parts beyond the count are ignored.
std::vector<float> ActorController::ParseIntervals(const std::string& action, const std::string& text, int count) {
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    for (;;) {
        size_t bar = rest.find('|');
        // Without a further bar, find returns npos and substr takes the whole remainder, so the
        // last part is kept too. An empty text gives one empty part.
        parts.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest = rest.substr(bar + 1);
    }
    std::vector<float> waits;
    bool warned = false;
    for (int i = 0; i < count; ++i) {
        float value = 0.0f;
        // The index is tested before the part is read, and infinities and NaN are refused because
        // the value becomes a wait time.
        const bool read = static_cast<size_t>(i) < parts.size() && NumberText::TryParseFloat(parts[static_cast<size_t>(i)], value) &&
                          std::isfinite(value);
        if (!read) {
            value = 0.0f;
            if (!warned) {
                Zemble::Debug::LogWarning("[ActorController] HitInterval \"" + text + "\" of action " + action +
                                          " lacks a valid wait for every hit; those hits wait 0 s");
                warned = true;
            }
        }
        waits.push_back(value);
    }
    return waits;
}

// Ends in one of three ways: with no usable row hited runs at once, with effects off it runs after
// a fixed wait, and otherwise the projectile decides when it runs.
void ActorController::PlayProjectile(const std::string& action, Zemble::Transform*, Zemble::Transform* hurtPoint, Callback hited) {
    const ProjectileData* row = FindProjectile(action);
    if (!row) {
        if (hited) hited();
        return;
    }
    Zemble::Ref<ActorController> self(this);
    if (!EffectsEnabled()) {
        Scheduler::RunCoroutine(WaitThenHit(self, std::move(hited)));
        return;
    }
    // The starting point is read now, so the projectile leaves from where the actor stood at the
    // call, even if the actor moves while the asset loads.
    Zemble::Vector3 from = row->FromPosition ? row->FromPosition->position() : transform()->position();
    // The asset and position are passed by value, not the row pointer, because the coroutine
    // outlasts this call and the rows may change meanwhile.
    Scheduler::RunCoroutine(ProjectileRoutine(self, row->Projectile, from, Zemble::Ref<Zemble::Transform>(hurtPoint), std::move(hited)));
}

// Stands in for the flight when effects are off, so the hit still comes with a delay. It is
// dropped if the controller goes during the wait.
Zemble::Coroutine ActorController::WaitThenHit(Zemble::Ref<ActorController> self, Callback hited) {
    co_yield Zemble::WaitForSeconds(0.5f);
    if (self && hited) hited();
}

Zemble::Coroutine ActorController::ProjectileRoutine(Zemble::Ref<ActorController> self, AssetID asset, Zemble::Vector3 from,
                                                     Zemble::Ref<Zemble::Transform> hurtPoint, Callback hited) {
    auto wait = GameObjectPool::Instance().SpawnAsset(asset);
    co_yield wait;
    // This test comes before the error check: with the controller gone, the instance is returned
    // and hited is not called.
    if (!self) {
        GiveBack(wait->Instance());
        co_return;
    }
    // A failed load still reports the hit, so a caller waiting on it can go on.
    if (!wait->Error().empty()) {
        Zemble::Debug::LogError(wait->Error());
        if (hited) hited();
        co_return;
    }
    Zemble::GameObject* instance = wait->Instance();
    auto* projectile = instance ? instance->GetComponent<Projectile>() : nullptr;
    if (!projectile) {
        // Nothing can fly: give the instance back and let the caller go on.
        Zemble::Debug::LogError("[ActorController] " + asset.ToString() + " has no Projectile");
        GiveBack(instance);
        if (hited) hited();
        co_return;
    }
    Zemble::Transform* t = instance->transform();
    // Position, scale and layer are set before Play, so that the flight starts from the right
    // state. A pooled instance may still carry values from its last use.
    t->SetPosition(from);
    Zemble::Vector3 scale = self->transform()->lossyScale();
    t->SetLocalScale(scale);
    int layer = self->gameObject()->layer();
    GameObjectExtensions::SetLayerRecursively(instance, layer);
    Zemble::Ref<Zemble::GameObject> keep(instance);
    // The first handler tolerates an empty hited; the second holds the instance by Ref and gives
    // it back to the pool.
    projectile->Play(
        scale, hurtPoint.get(), layer, [hited]() { if (hited) hited(); },
        [keep]() { GiveBack(keep.get()); });
}

// HitDirection faces away from this actor along the ground, from its own position toward the
// anchor. Otherwise the effect copies the anchor's rotation, tilt included.
void ActorController::Place(Zemble::Transform* effect, Zemble::Transform* anchor, HurtRotationEnum rotation) const {
    if (rotation == HurtRotationEnum::HitDirection)
        effect->SetPositionAndRotation(anchor->position(), FlatLook(transform()->position(), anchor->position()));
    else
        effect->SetPositionAndRotation(anchor->position(), anchor->rotation());
}

// Starts up to two independent coroutines, one for the single hurt effect and one for the hits, so
// a slow load of the former does not hold back the latter.
void ActorController::PlayHurtShow(const std::string& action, Zemble::Transform* root, Zemble::Transform* hurtPoint, Callback perHit) {
    if (!perHit) throw Zemble::ArgumentNullException("perHit");
    const HurtData* row = FindHurt(action);
    if (!row) {
        perHit();
        return;
    }
    Zemble::Ref<ActorController> self(this);
    Zemble::Ref<Zemble::Transform> rootRef(root), pointRef(hurtPoint);
    if (!row->HurtEffect.IsEmpty())
        Scheduler::RunCoroutine(HurtEffectRoutine(self, row->HurtEffect, row->HurtPosition, row->HurtRotation, rootRef, pointRef));
    // A row without hits still reports once, just as a missing row does; the hurt effect started
    // above plays on.
    if (row->HitCount < 1) {
        perHit();
        return;
    }
    Scheduler::RunCoroutine(HitRoutine(self, *row, rootRef, pointRef, std::move(perHit)));
}

Zemble::Coroutine ActorController::HurtEffectRoutine(Zemble::Ref<ActorController> self, AssetID asset, HurtPositionEnum position,
                                                     HurtRotationEnum rotation, Zemble::Ref<Zemble::Transform> root,
                                                     Zemble::Ref<Zemble::Transform> hurtPoint) {
    auto wait = GameObjectPool::Instance().SpawnAsset(asset);
    co_yield wait;
    Zemble::GameObject* instance = wait->Instance();
    if (!self) {
        GiveBack(instance);
        co_return;
    }
    auto* effect = instance ? instance->GetComponent<EffectControl>() : nullptr;
    Zemble::Transform* anchor = position == HurtPositionEnum::HurtPoint ? hurtPoint.get() : root.get();
    // The anchor is looked at only after the load, since the root or hurt point may have gone in
    // the meantime.
    if (!effect || !anchor) {
        GiveBack(instance);
        co_return;
    }
    effect->Reset();
    self->Place(instance->transform(), anchor, rotation);
    PlayPooled(effect);
}

// The row is a copy because the coroutine uses it across many waits, while the hurts vector may
// change.
Zemble::Coroutine ActorController::HitRoutine(Zemble::Ref<ActorController> self, HurtData row, Zemble::Ref<Zemble::Transform> root,
                                              Zemble::Ref<Zemble::Transform> hurtPoint, Callback perHit) {
    std::vector<float> waits = ParseIntervals(row.Action, row.HitInterval, row.HitCount);
    for (int i = 0; i < row.HitCount; ++i) {
        if (!row.HitEffect.IsEmpty()) {
            auto wait = GameObjectPool::Instance().SpawnAsset(row.HitEffect);
            co_yield wait;
            Zemble::GameObject* instance = wait->Instance();
            if (!self) {
                GiveBack(instance);
                co_return;
            }
            auto* effect = instance ? instance->GetComponent<EffectControl>() : nullptr;
            if (!effect || !root || !hurtPoint) {
                GiveBack(instance);
                co_return;
            }
            Zemble::Transform* anchor = row.HitPosition == HurtPositionEnum::HurtPoint ? hurtPoint.get() : root.get();
            effect->Reset();
            self->Place(instance->transform(), anchor, row.HitRotation);
            PlayPooled(effect);
        }
        // The effect is loaded and started before the hit is reported, so loading time adds to the
        // gap between hits.
        perHit();
        // Entry i is the wait after hit i, so the last entry only delays the end of the coroutine.
        co_yield Zemble::WaitForSeconds(waits[static_cast<size_t>(i)]);
    }
}

// Splits one hurt into shares passed to perHit. Without a row or hits, the whole amount goes out
// as a single share of 1.
void ActorController::PlayHurt(const std::string& action, ShareCallback perHit) {
    if (!perHit) throw Zemble::ArgumentNullException("perHit");
    const HurtData* row = FindHurt(action);
    if (!row || row->HitCount < 1) {
        perHit(1.0f);
        return;
    }
    Scheduler::RunCoroutine(SplitRoutine(Zemble::Ref<ActorController>(this), *row, std::move(perHit)));
}

// Each hit gets its random draw divided by the total, so the shares add up to 1 apart from
// rounding: draws of 20, 30 and 50 give 0.2, 0.3 and 0.5. PlayHurt lets in only counts of at least
// 1, which keeps the total above zero.
Zemble::Coroutine ActorController::SplitRoutine(Zemble::Ref<ActorController> self, HurtData row, ShareCallback perHit) {
    std::vector<int> draws(static_cast<size_t>(row.HitCount));
    int total = 0;
    for (auto& d : draws) {
        // The lower bound keeps a share from being zero, and the bounds hold the largest share
        // below ten times the smallest.
        d = Zemble::Random::Range(10, 99);
        total += d;
    }
    std::vector<float> waits = ParseIntervals(row.Action, row.HitInterval, row.HitCount);
    for (int i = 0; i < row.HitCount; ++i) {
        // Both sides are cast because integer division would turn each share of a split hurt into
        // 0.
        perHit(static_cast<float>(draws[static_cast<size_t>(i)]) / static_cast<float>(total));
        co_yield Zemble::WaitForSeconds(waits[static_cast<size_t>(i)]);
        // Once the controller is gone the remaining shares are not sent, so the shares received
        // then add up to less than 1.
        if (!self) co_return;
    }
}

void ActorController::PlayBeHurt() {
    if (beHurtEffecct.IsEmpty()) return;
    // Without a set position the effect plays at the actor's own transform.
    Zemble::Ref<Zemble::Transform> place = beHurtPosition ? beHurtPosition : Zemble::Ref<Zemble::Transform>(transform());
    StartCoroutine(BeHurtRoutine(Zemble::Ref<ActorController>(this), beHurtEffecct, place, beHurtAttach));
}

Zemble::Coroutine ActorController::BeHurtRoutine(Zemble::Ref<ActorController> self, AssetID asset, Zemble::Ref<Zemble::Transform> place,
                                                 bool attach) {
    auto wait = GameObjectPool::Instance().SpawnAsset(asset);
    co_yield wait;
    Zemble::GameObject* instance = wait->Instance();
    auto* effect = instance ? instance->GetComponent<EffectControl>() : nullptr;
    if (!self || !effect || !place) {
        GiveBack(instance);
        co_return;
    }
    effect->Reset();
    Zemble::Transform* t = instance->transform();
    // An attached effect becomes a child of the place and moves with it; otherwise the pose is
    // copied once and the effect stays behind when the actor moves.
    if (attach)
        t->SetParent(place.get(), false);
    else
        t->SetPositionAndRotation(place->position(), place->rotation());
    PlayPooled(effect);
}

// Like the switches below, this does nothing when Awake has not run or found no ActorTriggers.
// EffectsEnabled asks the same component before a projectile is shown.
void ActorController::EnableEffect(bool value) {
    if (actorTriggers) actorTriggers->SetEnableEffect(value);
}
void ActorController::EnableHalt(bool value) {
    if (actorTriggers) actorTriggers->SetEnableHalt(value);
}
void ActorController::EnableCameraShake(bool value) {
    if (actorTriggers) actorTriggers->SetEnableCameraShake(value);
}
void ActorController::EnableCameraFOV(bool value) {
    if (actorTriggers) actorTriggers->SetEnableCameraFOV(value);
}
void ActorController::EnableSceneFade(bool value) {
    if (actorTriggers) actorTriggers->SetEnableSceneFade(value);
}
void ActorController::EnableFootsteps(bool value) {
    if (actorTriggers) actorTriggers->SetEnableFootsteps(value);
}
void ActorController::StopEffects() {
    if (actorTriggers) actorTriggers->StopEffects();
}

void ActorController::SetTarget(Zemble::Transform* value) {
    target = Zemble::Ref<Zemble::Transform>(value);
    // Looks the component up afresh instead of using the cached reference, so a target set before
    // Awake reaches the triggers too.
    if (auto* triggers = GetComponent<ActorTriggers>()) triggers->SetTarget(value);
}

void ActorController::SetIsMainRole(bool value) {
    // The flag starts as true, so a first call with true returns here and leaves the collider's
    // layer as it was set up; a first call with false moves it to layer 0.
    if (value == isMainRole) return;
    isMainRole = value;
    if (areaCollider) areaCollider->gameObject()->SetLayer(value ? GameLayers::MainRole() : 0);
}

} // namespace Takrel
