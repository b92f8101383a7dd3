/*
 * Registers the two skeleton components and gives the graphic its starting animation.
 */
#include "platform/skeleton/BoneAnimator.h"

ZEMBLE_REGISTER_COMPONENT(Bones::Runtime::BoneAnimator, ZEMBLE_FIELD(timeScale))
ZEMBLE_REGISTER_COMPONENT(Bones::Runtime::BoneGraphic, ZEMBLE_FIELD(timeScale), ZEMBLE_FIELD(startingAnimation))

namespace Bones::Runtime {

void BoneGraphic::Initialize(bool overwrite) {
    if (valid_ && !overwrite) return;
    // Copied, so later changes to startingAnimation wait for an overwriting call.
    currentAnimation_ = startingAnimation;
    valid_ = true;
}

} // namespace Bones::Runtime
