#pragma once
// Footstep trigger: a step sound, a dust effect at the foot and a footprint on the walkable
// ground below it.
#include "actors/components/EffectControl.h"
#include "actors/movement/Footprint.h"
#include "actors/triggers/ActorTriggerBase.h"
#include "framework/assets/AssetID.h"

namespace Takrel {

class ActorTriggerFootstep : public ActorTriggerBase {
public:
    // Serialised.
    Zemble::Ref<Zemble::Transform> footNode;
    Zemble::Ref<Footprint> footprint;
    Zemble::Ref<EffectControl> footsetpDust;
    AssetID audioAsset = AssetID::Empty;

    Zemble::Transform* FootNode() const { return footNode.get(); }
    Footprint* FootPrint() const { return footprint.get(); }
    EffectControl* FootStepDust() const { return footsetpDust.get(); }
    const AssetID& AudioAsset() const { return audioAsset; }
    void SetAudioAsset(const AssetID& value) { audioAsset = value; }

protected:
    void Fire(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info) override;
};

} // namespace Takrel
