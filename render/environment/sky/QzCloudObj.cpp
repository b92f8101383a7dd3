/*
 * Advances the cloud animation by one frame and writes it to the material, and sizes the buffers
 * the cloud feature renders to. The feature calls UpdateMatProperty once per Execute, so the
 * counters advance with rendered frames.
 */
#include "render/environment/sky/QzCloudObj.h"

#include <cmath>

#include "platform/engine/core/Time.h"
#include "render/environment/sky/QzRTUtil.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzCloudObj, ZEMBLE_FIELD(targetSizes), ZEMBLE_FIELD(performance),
                          ZEMBLE_FIELD(_detailNoiseTexture), ZEMBLE_FIELD(matRender))

namespace Vesk::Rendering::Environment {

void QzCloudObj::UpdateMatProperty() {
    Zemble::Material* m = mat.get();
    if (!m) return;
    // frameIndex runs through 0..15 and orderIndex moves on each time it wraps, so the whole
    // pattern repeats after 16 * 8 = 128 frames.
    frameIndex = (frameIndex + 1) % 16;
    if (frameIndex == 0) orderIndex = (orderIndex + 1) % 8;
    const auto [jx, jy] = jitterOffsets[std::size_t(frameIndex)];
    m->SetVector("_uJitter", Zemble::Vector4(float(jx), float(jy), 0, 0));
    m->SetFloat("_uSize", float(TargetSize()));
    // Each table value counts in sixteenths. The jitter pair also picks the Bayer entry, so both
    // tables follow the same frame.
    m->SetFloat("_uRaymarchOffset", raymarchOrder[std::size_t(orderIndex)] * 0.0625f +
                                        bayerMatrix[std::size_t(jx)][std::size_t(jy)] * 0.0625f);
    // Adding speed times frame time, and not multiplying speed by total time, keeps the clouds
    // from jumping when the speed changes.
    baseCloudOffset += m->GetFloat("_uCloudsMovementSpeed") * Zemble::Time::deltaTime();
    m->SetFloat("_uBaseCloudOffset", baseCloudOffset);
    m->SetTexture("_uBaseNoise", _baseNoiseTexture.get());
    m->SetFloat("_uDetailCloudOffset", detailCloudOffset);
    detailCloudOffset += m->GetFloat("_uCloudsTurbulenceSpeed") * Zemble::Time::deltaTime();
    m->SetTexture("_uDetailNoise", _detailNoiseTexture.get());
}

void QzCloudObj::UpdateMatTargetRT(Zemble::Ref<Zemble::RenderTexture>& texture, float sx, float sy,
                                   Zemble::RenderTextureFormat format, Zemble::FilterMode filter, const std::string& name,
                                   int depthBits, int antiAliasing) {
    const int s = TargetSize();
    // Sizes are cut, not rounded: a quarter of 510 is 127.5 and gives 127.
    QzRTUtil::EnsureTemporary(texture, int(std::trunc(s * sx)), int(std::trunc(s * sy)), format, filter, name, depthBits,
                              antiAliasing);
}

} // namespace Vesk::Rendering::Environment
