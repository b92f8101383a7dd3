#pragma once
// Switches a UI skeleton graphic to the clip's animation when the clip starts.
#include <string>

#include "platform/engine/animation/Playable.h"
#include "platform/skeleton/BoneAnimator.h"

namespace Takrel {

class ActionChangeBhv : public Zemble::PlayableBehaviour {
public:
    Zemble::Ref<Bones::Runtime::BoneGraphic> skeletonGraphic;
    std::string animName;
    void OnBehaviourPlay(Zemble::Playable playable, const Zemble::FrameData& info) override;
};

} // namespace Takrel
