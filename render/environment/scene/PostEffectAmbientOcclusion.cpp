/*
 * Passes the camera to the IPostEffect base and nothing more.
 */
#include "render/environment/scene/PostEffectAmbientOcclusion.h"

namespace Vesk::Rendering {

PostEffectAmbientOcclusion::PostEffectAmbientOcclusion(Zemble::Camera* camera) : IPostEffect(camera) {}

} // namespace Vesk::Rendering
