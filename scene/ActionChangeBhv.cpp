/*
 * Sets the animation name before the forced Initialize; without a graphic the clip does nothing.
 */
#include "scene/ActionChangeBhv.h"

namespace Takrel {

void ActionChangeBhv::OnBehaviourPlay(Zemble::Playable, const Zemble::FrameData&) {
    if (!skeletonGraphic) return;
    skeletonGraphic->startingAnimation = animName;
    skeletonGraphic->Initialize(true);
}

} // namespace Takrel
