/*
 * Switches bloom and its mask separately: Open sets the active flag, EnableBloomMask only the mask
 * parameter, and both skip a missing component.
 */
#include "render/environment/scene/PostEffectBloom.h"

namespace Vesk::Rendering {

PostEffectBloom::PostEffectBloom(Zemble::Camera* camera) : IPostEffect(camera) {}

void PostEffectBloom::Open(bool open) {
    if (SRP::Bloom* component = this->component()) component->active = open;
}

void PostEffectBloom::EnableBloomMask(bool enable) {
    if (SRP::Bloom* component = this->component()) component->useBloomMask.SetValue(enable);
}

} // namespace Vesk::Rendering
