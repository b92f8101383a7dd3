/*
 * Sets the depth of field's active flag and its Gaussian range and radius together.
 */
#include "render/environment/scene/PostEffectDepthOfField.h"

namespace Vesk::Rendering {

PostEffectDepthOfField::PostEffectDepthOfField(Zemble::Camera* camera) : IPostEffect(camera) {}

void PostEffectDepthOfField::Open(bool open, float start, float end, float maxRadius) {
    SRP::DepthOfField* component = this->component();
    if (!component) return;
    component->active = open;
    // These three are overridden even when open is false.
    component->gaussianStart.Override(start);
    component->gaussianEnd.Override(end);
    component->gaussianMaxRadius.Override(maxRadius);
}

} // namespace Vesk::Rendering
