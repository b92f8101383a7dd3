#pragma once
// LightProbes: baked lighting at points in space, as second-order spherical harmonics. The
// scene's set is LightmapSettings::lightProbes. A position between probes gets the four
// nearest blended by inverse squared distance (a probe's own position gives that probe
// exactly); with no probes at all, the ambient probe of RenderSettings.
#include <span>
#include <vector>

#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/SphericalHarmonicsL2.h"

namespace Zemble {

class Renderer;

class LightProbes : public Object {
public:
    std::string TypeName() const override { return "LightProbes"; }

    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<SphericalHarmonicsL2>& bakedProbes() const { return probes_; }
    int count() const { return static_cast<int>(positions_.size()); }
    // Positions and coefficients must pair up; a mismatch (or a non-finite position) is
    // refused with an error logged and false.
    bool Set(std::vector<Vector3> positions, std::vector<SphericalHarmonicsL2> probes);

    // The scene's probes (or the ambient probe) at one position; the renderer is a hint only.
    static void GetInterpolatedProbe(const Vector3& position, const Renderer* renderer, SphericalHarmonicsL2& probe);
    // The same for many positions at once; occlusion (one per position, all 1: no shadow
    // mask here) may be left empty. The outputs must hold at least positions.size() entries:
    // shorter ones are refused with an error logged.
    static bool CalculateInterpolatedLightAndOcclusionProbes(std::span<const Vector3> positions,
                                                             std::span<SphericalHarmonicsL2> lightProbes,
                                                             std::span<Vector4> occlusionProbes);
    // Resizing form: both lists become positions.size() long.
    static void CalculateInterpolatedLightAndOcclusionProbes(std::span<const Vector3> positions,
                                                             std::vector<SphericalHarmonicsL2>& lightProbes,
                                                             std::vector<Vector4>& occlusionProbes);

    SphericalHarmonicsL2 Interpolate(const Vector3& position) const;

private:
    std::vector<Vector3> positions_;
    std::vector<SphericalHarmonicsL2> probes_;
};

} // namespace Zemble
