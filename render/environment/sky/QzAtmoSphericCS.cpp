/*
 * Fills the density texture with a compute kernel and hands it to the profile, which sets the
 * global shader values. OnEnable and Update both go through Publish, and the mode they pass
 * decides which of them does the costly part. The texture is kept between calls and released on
 * destruction.
 */
#include "render/environment/sky/QzAtmoSphericCS.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Object.h"
#include "render/environment/sky/Keys.h"
#include "render/environment/sky/QzCSCommon.h"
#include "render/environment/sky/SkyKernels.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzAtmoSphericCS, ZEMBLE_FIELD(lutUpdateMode),
                          ZEMBLE_FIELD(integrateCPDensityLUTSize), ZEMBLE_FIELD(computerShader), ZEMBLE_FIELD(qzAtmoSphericProfile))

namespace Vesk::Rendering::Environment {

// Clamps each side on its own: 5000 x 0 becomes 4096 x 1.
Zemble::Vector2Int QzAtmoSphericCS::LutSize() {
    const Zemble::Vector2Int asked = integrateCPDensityLUTSize;
    const Zemble::Vector2Int kept(std::clamp(asked.x, 1, kMaxLutSize), std::clamp(asked.y, 1, kMaxLutSize));
    if (kept.x != asked.x || kept.y != asked.y)
        Zemble::Debug::LogWarningFormat("[QzAtmoSphericCS] integrateCPDensityLUTSize {0} x {1} outside 1..4096; using {2} x {3}",
                                        asked.x, asked.y, kept.x, kept.y);
    return kept;
}

void QzAtmoSphericCS::ComputeDensityLut() {
    if (!computerShader) return;
    SkyKernels::EnsureRegistered();
    // Read once, so that the texture and the dispatch below use the same size.
    const Zemble::Vector2Int size = LutSize();
    QzCSCommon::EnsureRandomWriteTexture(densityLut, size, Zemble::RenderTextureFormat::RGFloat);
    const int kernel = computerShader->FindKernel("CSIntergalCPDensity");
    computerShader->SetTexture(kernel, Keys::_RWintegralCPDensityLUT.id, densityLut.get());
    QzCSCommon::DispatchFullTexture(computerShader.get(), kernel, size);
}

// The texture and the atmosphere values go out only when the caller's mode is the configured one;
// the scattering values go out on every call with a profile. In PrecomputeOnStart mode Update
// therefore still refreshes scattering, while edited atmosphere values wait for the next enable.
void QzAtmoSphericCS::Publish(LUTUpdateMode mode) {
    if (lutUpdateMode == mode) {
        ComputeDensityLut();
        if (qzAtmoSphericProfile) qzAtmoSphericProfile->SetGlobalAtmosphere(densityLut.get());
    }
    if (qzAtmoSphericProfile) qzAtmoSphericProfile->SetGlobalScattering();
}

void QzAtmoSphericCS::OnEnable() {
    if (lutUpdateMode == LUTUpdateMode::PrecomputeOnStart) Publish(LUTUpdateMode::PrecomputeOnStart);
}

void QzAtmoSphericCS::Update() { Publish(LUTUpdateMode::EveryFrame); }

void QzAtmoSphericCS::OnDestroy() {
    if (densityLut) {
        densityLut->Release();
        Zemble::Object::DestroyImmediate(densityLut);
    }
}

} // namespace Vesk::Rendering::Environment
