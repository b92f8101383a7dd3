#pragma once
// The scripts' handle on the visual side of combat for one actor: projectile and hurt shows
// looked up by the attacker's action name, the actor's own be-hurt effect, the per-kind
// trigger switches, the current target and the main-role flag.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AssetID.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Collider.h"

namespace Takrel {

class ActorTriggers;

class ActorController : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ActorController, Zemble::ScriptBehaviour)
public:
    enum class HurtPositionEnum : int32_t { Root = 0, HurtPoint = 1 };
    enum class HurtRotationEnum : int32_t { Target = 0, HitDirection = 1 };

    struct ProjectileData {
        std::string Action;
        HurtPositionEnum HurtPosition = HurtPositionEnum::Root;
        AssetID Projectile;
        Zemble::Ref<Zemble::Transform> FromPosition;
    };

    // The most hits one hurt splits into: each hit's share, wait and effect are made up front.
    static constexpr int32_t kMaxHitCount = 1000;

    struct HurtData {
        std::string Action;
        AssetID HurtEffect;
        HurtPositionEnum HurtPosition = HurtPositionEnum::Root;
        HurtRotationEnum HurtRotation = HurtRotationEnum::Target;
        int32_t HitCount = 0;
        std::string HitInterval;
        AssetID HitEffect;
        HurtPositionEnum HitPosition = HurtPositionEnum::Root;
        HurtRotationEnum HitRotation = HurtRotationEnum::Target;
    };

    using Callback = std::function<void()>;
    using ShareCallback = std::function<void(float)>;

    // Serialised.
    std::vector<ProjectileData> projectiles;
    std::vector<HurtData> hurts;
    Zemble::Ref<Zemble::Collider> areaCollider;
    AssetID beHurtEffecct;
    Zemble::Ref<Zemble::Transform> beHurtPosition;
    bool beHurtAttach = false;

    void PlayProjectile(const std::string& action, Zemble::Transform* root, Zemble::Transform* hurtPoint, Callback hited);
    // perHit is required (ArgumentNullException otherwise).
    void PlayHurtShow(const std::string& action, Zemble::Transform* root, Zemble::Transform* hurtPoint, Callback perHit);
    void PlayHurt(const std::string& action, ShareCallback perHit);
    void PlayBeHurt();

    void EnableEffect(bool value);
    void EnableHalt(bool value);
    void EnableCameraShake(bool value);
    void EnableCameraFOV(bool value);
    void EnableSceneFade(bool value);
    void EnableFootsteps(bool value);
    void StopEffects();
    void Blink() {}

    Zemble::Transform* Target() const { return target.get(); }
    void SetTarget(Zemble::Transform* value);
    bool IsMainRole() const { return isMainRole; }
    void SetIsMainRole(bool value);
    const std::vector<ProjectileData>& Projectiles() const { return projectiles; }
    const std::vector<HurtData>& Hurts() const { return hurts; }
    ActorTriggers* GetActorTriggers() const;

    // The waits of a HitInterval text, one per hit; a missing or unreadable wait is 0 s, with one
    // warning naming the action.
    static std::vector<float> ParseIntervals(const std::string& action, const std::string& text, int count);

protected:
    void Awake() override;

private:
    const ProjectileData* FindProjectile(const std::string& action) const;
    const HurtData* FindHurt(const std::string& action) const;
    bool EffectsEnabled() const;

    static Zemble::Coroutine WaitThenHit(Zemble::Ref<ActorController> self, Callback hited);
    static Zemble::Coroutine ProjectileRoutine(Zemble::Ref<ActorController> self, AssetID asset, Zemble::Vector3 from,
                                               Zemble::Ref<Zemble::Transform> hurtPoint, Callback hited);
    static Zemble::Coroutine HurtEffectRoutine(Zemble::Ref<ActorController> self, AssetID asset, HurtPositionEnum position,
                                               HurtRotationEnum rotation, Zemble::Ref<Zemble::Transform> root,
                                               Zemble::Ref<Zemble::Transform> hurtPoint);
    static Zemble::Coroutine HitRoutine(Zemble::Ref<ActorController> self, HurtData row, Zemble::Ref<Zemble::Transform> root,
                                        Zemble::Ref<Zemble::Transform> hurtPoint, Callback perHit);
    static Zemble::Coroutine SplitRoutine(Zemble::Ref<ActorController> self, HurtData row, ShareCallback perHit);
    static Zemble::Coroutine BeHurtRoutine(Zemble::Ref<ActorController> self, AssetID asset, Zemble::Ref<Zemble::Transform> place,
                                           bool attach);
    // Places an effect at the anchor (the hurt point or the root) facing as the row asks.
    void Place(Zemble::Transform* effect, Zemble::Transform* anchor, HurtRotationEnum rotation) const;

    Zemble::Ref<ActorTriggers> actorTriggers;
    bool isMainRole = true;
    Zemble::Ref<Zemble::Transform> target;
};

} // namespace Takrel
