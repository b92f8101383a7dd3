#pragma once
// ActorAttachment: a character's table of 26 attach points (named skeleton nodes where effects,
// weapons, wings and markers hang) and its seat on a mount. Every frame after all per-frame work
// it puts the rider's point on the mount's point and keeps the mount's locomotion in step.
#include <cstdint>
#include <vector>

#include "framework/assets/AssetID.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class Animator;
}

namespace Takrel {

class ActorAttachment : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ActorAttachment, Zemble::ScriptBehaviour)
public:
    static constexpr int kAttachPointCount = 26;

    int32_t prof = 0;
    std::vector<Zemble::Ref<Zemble::Transform>> attachPoints;
    // Authoring-time test assets; carried with the template, read by nothing at run time.
    AssetID testWeapon;
    AssetID testWeapon2;
    AssetID testMount;
    AssetID testWing;

    int32_t Prof() const { return prof; }
    Zemble::Transform* GetAttachPoint(int index);
    bool HasMount() const { return mount_.get() != nullptr; }
    Zemble::GameObject* GetMount() const { return mount_.get(); }
    void SetMountUpTriggerEnable(bool on) { mountUpTriggerEnable_ = on; }
    void AddMount(Zemble::GameObject* mount);
    void AddFightMount(Zemble::GameObject* mount);
    void RemoveMount();
    void JumpUp(int mode);
    // Fills the attach-point table from the character's hierarchy.
    void AutoPick();

    const Zemble::Vector3& targetLocalPosition() const { return targetLocalPosition_; }
    const Zemble::Vector3& riderOffset() const { return riderOffset_; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Seat(Zemble::GameObject* mount, bool fight);

    Zemble::Ref<Zemble::Animator> actorAnimator_;
    Zemble::Ref<Zemble::GameObject> mount_;
    Zemble::Ref<Zemble::Animator> mountAnimator_;
    Zemble::Ref<Zemble::Transform> riderPoint_;
    Zemble::Ref<Zemble::Transform> mountPoint_;
    int32_t jumpMode_ = 0;
    Zemble::Vector3 savedLocalPosition_;
    Zemble::Vector3 targetLocalPosition_;
    bool mountUpTriggerEnable_ = true;
    Zemble::Vector3 riderOffset_{0.0f, 2.0f, 0.0f};
    bool isFightMount_ = false;
};

} // namespace Takrel
