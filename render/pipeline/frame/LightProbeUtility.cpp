/*
 * Feeds light probes to a property block by two routes. For one position, the interpolated
 * harmonics are packed here into seven vectors and set one by one. For many positions, the probes
 * are handed to the block together, without Pack or Ids.
 */
#include "render/pipeline/frame/LightProbeUtility.h"

#include <array>

#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/render/LightProbes.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Vesk::Rendering::SRP {

namespace {
// Made on the first call. Entry i names the constant that takes element i of Pack's result, so the
// two orders must change together.
const std::array<Zemble::PropertyId, 7>& Ids() {
    static const std::array<Zemble::PropertyId, 7> ids{Zemble::PropertyId("zemble_SHAr"), Zemble::PropertyId("zemble_SHAg"),
                                                       Zemble::PropertyId("zemble_SHAb"), Zemble::PropertyId("zemble_SHBr"),
                                                       Zemble::PropertyId("zemble_SHBg"), Zemble::PropertyId("zemble_SHBb"),
                                                       Zemble::PropertyId("zemble_SHC")};
    return ids;
}
} // namespace

std::array<Zemble::Vector4, 7> LightProbeUtility::Pack(const Zemble::SphericalHarmonicsL2& c) {
    std::array<Zemble::Vector4, 7> v;
    // Each channel fills two vectors, ch and 3 + ch: channel 1 writes v[1] and v[4], and v[6] is
    // left for after the loop.
    for (int ch = 0; ch < 3; ++ch) {
        v[size_t(ch)] = Zemble::Vector4(c(ch, 3), c(ch, 1), c(ch, 2), c(ch, 0) - c(ch, 6));
        v[size_t(3 + ch)] = Zemble::Vector4(c(ch, 4), c(ch, 6), 3.0f * c(ch, 5), c(ch, 7));
    }
    v[6] = Zemble::Vector4(c(0, 8), c(2, 8), c(1, 8), 1.0f);
    return v;
}

void LightProbeUtility::ApplyLightProbe(const Zemble::Vector3& position, Zemble::MaterialPropertyBlock& block) {
    Zemble::SphericalHarmonicsL2 sh;
    Zemble::LightProbes::GetInterpolatedProbe(position, nullptr, sh);
    const auto packed = Pack(sh);
    for (size_t i = 0; i < packed.size(); ++i) block.SetVector(Ids()[i], packed[i]);
}

void LightProbeUtility::ApplyLightProbe(std::span<const Zemble::Vector3> positions, Zemble::MaterialPropertyBlock& block) {
    // Shared between calls, as the draws that use it come one after another on the main thread.
    static std::vector<Zemble::SphericalHarmonicsL2> probes;
    static std::vector<Zemble::Vector4> occlusion;
    Zemble::LightProbes::CalculateInterpolatedLightAndOcclusionProbes(positions, probes, occlusion);
    block.CopySHCoefficientArraysFrom(probes);
}

} // namespace Vesk::Rendering::SRP
