/*
 * Switches the camera's anti-aliasing component through its active flag, or does nothing when
 * there is none.
 */
#include "render/environment/scene/PostEffectAntiAliasing.h"

namespace Vesk::Rendering {

PostEffectAntiAliasing::PostEffectAntiAliasing(Zemble::Camera* camera) : IPostEffect(camera) {}

void PostEffectAntiAliasing::Open(bool open) {
    if (SRP::AntiAliasing* component = this->component()) component->active = open;
}

} // namespace Vesk::Rendering
