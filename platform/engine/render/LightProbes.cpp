/*
 * Stores baked probes and blends them for a position. Set validates and replaces the data, and
 * Interpolate does the blending. The static queries work on the scene's set from LightmapSettings
 * and fall back to the ambient probe when that set is missing or empty. The batch forms answer one
 * position at a time through the same path.
 */
#include "platform/engine/render/LightProbes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/base/Debug.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/render/RenderSettings.h"

namespace Zemble {
namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

SphericalHarmonicsL2 AtScene(const Vector3& position) {
    const LightProbes* probes = LightmapSettings::lightProbes();
    if (!probes || probes->count() == 0) return RenderSettings::ambientProbe;
    return probes->Interpolate(position);
}
} // namespace

bool LightProbes::Set(std::vector<Vector3> positions, std::vector<SphericalHarmonicsL2> probes) {
    // Interpolate uses an index into positions_ to read probes_, so the two lists must stay the
    // same length.
    if (positions.size() != probes.size()) {
        Debug::LogError("LightProbes: " + std::to_string(positions.size()) + " positions but " + std::to_string(probes.size()) +
                        " probes");
        return false;
    }
    for (const Vector3& p : positions)
        if (!Finite(p)) {
            Debug::LogError("LightProbes: a probe position is not a finite number");
            return false;
        }
    // Reached only after every check has passed, so a refused call leaves the previous probes in
    // place.
    positions_ = std::move(positions);
    probes_ = std::move(probes);
    return true;
}

SphericalHarmonicsL2 LightProbes::Interpolate(const Vector3& position) const {
    SphericalHarmonicsL2 out;
    // An empty set gives default coefficients here; the ambient fallback belongs to the static
    // queries, which test count first.
    if (positions_.empty()) return out;
    // A NaN or infinite position would give unusable distances and weights, so the first probe
    // stands in.
    if (!Finite(position)) return probes_.front();
    // The four nearest probes.
    constexpr size_t kNearest = 4;
    // Pairs of squared distance and probe index, kept sorted ascending, so the last filled slot is
    // the farthest one and the first to be replaced.
    std::array<std::pair<float, size_t>, kNearest> best;
    size_t found = 0;
    for (size_t i = 0; i < positions_.size(); ++i) {
        float d = (positions_[i] - position).sqrMagnitude();
        if (found < kNearest) {
            best[found++] = {d, i};
            std::sort(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(found));
        } else if (d < best[kNearest - 1].first) {
            best[kNearest - 1] = {d, i};
            std::sort(best.begin(), best.end());
        }
    }
    // Within about 1e-6 units of a probe its value is returned as is, which also keeps the
    // division below away from zero.
    if (best[0].first <= 1e-12f) return probes_[best[0].second];
    float total = 0.0f;
    for (size_t k = 0; k < found; ++k) {
        // The stored distance is already squared. Two probes at distances 1 and 2 get weights 1
        // and 0.25, total 1.25, so they contribute 80% and 20%.
        float w = 1.0f / best[k].first;
        total += w;
        const SphericalHarmonicsL2& p = probes_[best[k].second];
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 9; ++i) out.coefficients[c][i] += w * p.coefficients[c][i];
    }
    // Dividing by the total makes the weights sum to one, so probes that all agree give back their
    // common value.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i) out.coefficients[c][i] /= total;
    return out;
}

void LightProbes::GetInterpolatedProbe(const Vector3& position, const Renderer*, SphericalHarmonicsL2& probe) {
    // Copied straight from the ambient probe where there are none (asked for at every lit draw).
    const LightProbes* probes = LightmapSettings::lightProbes();
    if (!probes || probes->count() == 0) probe = RenderSettings::ambientProbe;
    else probe = probes->Interpolate(position);
}

bool LightProbes::CalculateInterpolatedLightAndOcclusionProbes(std::span<const Vector3> positions,
                                                               std::span<SphericalHarmonicsL2> lightProbes,
                                                               std::span<Vector4> occlusionProbes) {
    // Checked before anything is written, so a refused call leaves both outputs untouched. An
    // empty occlusion span means it is not wanted.
    if (lightProbes.size() < positions.size() || (!occlusionProbes.empty() && occlusionProbes.size() < positions.size())) {
        Debug::LogError("CalculateInterpolatedLightAndOcclusionProbes: the output arrays are shorter than the " +
                        std::to_string(positions.size()) + " positions");
        return false;
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        lightProbes[i] = AtScene(positions[i]);
        if (!occlusionProbes.empty()) occlusionProbes[i] = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    return true;
}

void LightProbes::CalculateInterpolatedLightAndOcclusionProbes(std::span<const Vector3> positions,
                                                               std::vector<SphericalHarmonicsL2>& lightProbes,
                                                               std::vector<Vector4>& occlusionProbes) {
    // Resizing first means the span form's length check cannot fail, so its result is not needed.
    lightProbes.resize(positions.size());
    occlusionProbes.resize(positions.size());
    CalculateInterpolatedLightAndOcclusionProbes(positions, std::span<SphericalHarmonicsL2>(lightProbes),
                                                 std::span<Vector4>(occlusionProbes));
}

} // namespace Zemble
