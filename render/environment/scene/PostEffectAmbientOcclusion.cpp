#include "render/environment/scene/PostEffectAmbientOcclusion.h"

#include "render/pipeline/post/PostProcessing.h"

namespace Vesk::Rendering {

PostEffectAmbientOcclusion::PostEffectAmbientOcclusion(Zemble::Camera* camera)
    : IPostEffect(camera), component_(SRP::PostProcessing::GetVolumeComponent<SRP::AmbientOcclusion>(camera)) {}

} // namespace Vesk::Rendering
