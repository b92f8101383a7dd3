#include "render/environment/features/VolumeCloudSettings.h"

#include "platform/engine/assets/Shader.h"

namespace Vesk::Rendering::SRP {

const std::array<int, VolumeCloudSettings::kPropertyCount>& VolumeCloudSettings::PropertyIds() {
    static const std::array<int, kPropertyCount> ids = [] {
        std::array<int, kPropertyCount> out{};
        const char* names[kPropertyCount] = {
            "_NoiseTex",          "_NoiseMaskTex",       "_ShapeTiling",        "_NoiseSpeed",
            "_ShapeNoiseWeights", "_NoiseDetailTex",     "_DetailTiling",       "_DetailWeights",
            "_DetailNoiseWeight", "_WeatherTex",         "_WeatherTiling",      "_BlueNoiseTex",
            "_BlueNoiseCoords",   "_Step",               "_RayStep",            "_RayOffsetStrength",
            "_DensityOffset",     "_DensityMultiplier",  "_ColorA",             "_ColorB",
            "_ColorOffset1",      "_ColorOffset2",       "_DarknessThreshold",  "_LightAbsorptionTowardSun",
            "_LightAbsorptionThroughCloud", "_PhaseParams", "_HeightWeights"};
        for (size_t i = 0; i < kPropertyCount; ++i) out[i] = Zemble::Shader::PropertyToID(names[i]);
        return out;
    }();
    return ids;
}

} // namespace Vesk::Rendering::SRP
