/*
 * Sends the current wave vector to the cached material of its shader and blits the picture through
 * it; without a shader or material nothing is drawn.
 */
#include "render/environment/features/WaterWave.h"

#include "platform/engine/assets/Material.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

int32_t WaterWave::WaveParamsId() {
    static const int32_t id = Zemble::PropertyId::Intern("_WaveParams");
    return id;
}

void WaterWave::SetWaveParams(float value, float size, float third) {
    const float aspect = Cameras::renderHeight > 0 ? float(Cameras::renderWidth) / float(Cameras::renderHeight) : 1.0f;
    // Dividing by the aspect offsets the picture's width: size 16 at 1600x800 has aspect 2 and
    // gives x = 16 / 2 / 512 = 0.015625.
    waveParams = Zemble::Vector4(size / aspect / 512.0f, value, third, waveParams.w);
}

void WaterWave::Execute(PassEvent, PipelineContext& context) {
    if (!shader) return;
    Zemble::Material* material = context.GetOrCreateMaterial(shader.get());
    if (!material) return;
    material->SetVector(Zemble::PropertyId(WaveParamsId()), waveParams);
    FeatureDrawing::BlitToOtherIntermediate(context, "Water Wave", material, -1, RenderBufferAction::ColorDontLoad());
}

} // namespace Vesk::Rendering::SRP
