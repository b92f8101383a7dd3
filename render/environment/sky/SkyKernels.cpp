/*
 * Fills two textures on the CPU under compute shader names. Register ties each function to a
 * shader and kernel name with 8x8x1 groups; the function then handles one group per call and
 * reaches its texels through ForGroupTexels.
 */
#include "render/environment/sky/SkyKernels.h"

#include <cmath>

#include "platform/engine/render/ComputeKernels.h"

namespace Vesk::Rendering::Environment {

namespace {

// Visits the group's texels that lie inside the texture.
template <class F>
void ForGroupTexels(const Zemble::ComputeKernelContext& k, const Zemble::ComputeTextureView& tex, F&& write) {
    for (uint32_t ty = 0; ty < k.threads.y; ++ty) {
        for (uint32_t tx = 0; tx < k.threads.x; ++tx) {
            // Group 2, thread 3 with 8 threads gives texel 2 * 8 + 3 = 19.
            const int x = int(k.groupId.x * k.threads.x + tx), y = int(k.groupId.y * k.threads.y + ty);
            // Groups are whole: a 20-wide texture needs three of them, and columns 20 to 23 are
            // skipped.
            if (x >= tex.width() || y >= tex.height()) continue;
            write(x, y);
        }
    }
}

void IntegralDensity(const Zemble::ComputeKernelContext& k) {
    const Zemble::ComputeTextureView lut = k.Texture("_RWintegralCPDensityLUT");
    ForGroupTexels(k, lut, [&](int x, int y) {
        // Optical depth falls off with height (u) and grows toward the horizon (v).
        const float u = (x + 0.5f) / float(lut.width()), v = (y + 0.5f) / float(lut.height());
        // At u = v = 0.5 red is about 0.203 and green about 0.0037.
        lut.Store(x, y, Zemble::Color(std::exp(-u * 4.0f) * (1 + v), std::exp(-u * 12.0f) * (1 + v), 0, 1));
    });
}

void BaseNoise(const Zemble::ComputeKernelContext& k) {
    const Zemble::ComputeTextureView base = k.Texture("_Base");
    const float seed = k.Float("_Seed");
    ForGroupTexels(k, base, [&](int x, int y) {
        const float n = std::fmod(std::sin(x * 12.9898f + y * 78.233f + seed) * 43758.5453f, 1.0f);
        // fmod keeps the sign of the sine, so a remainder of -0.25 becomes 0.75.
        const float v = n < 0 ? n + 1 : n;
        base.Store(x, y, Zemble::Color(v, v, v, 1));
    });
}

} // namespace

void SkyKernels::Register() {
    Zemble::ComputeKernels::Register(kAtmosphereShader, "CSIntergalCPDensity", {8, 8, 1}, IntegralDensity, true);
    Zemble::ComputeKernels::Register(kCloudNoiseShader, "CSBaseNoiseMain", {8, 8, 1}, BaseNoise, true);
}

} // namespace Vesk::Rendering::Environment
