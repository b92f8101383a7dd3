/*
 * Supplies the two tables that tie the cloud settings to the outside: the shader property ids that
 * VolumeCloud writes through, and the field list by which the asset loader fills an instance. Both
 * hold 27 entries but do not line up: the texture size has a field and no shader property, while
 * the blue-noise coordinates have a property and no field, being computed each frame.
 */
#include "render/environment/features/VolumeCloudSettings.h"

#include "platform/engine/assets/Shader.h"

namespace Vesk::Rendering::SRP {

// Callers address the result by position, for example 9 for the weather texture and 12 for the
// blue-noise coordinates, so inserting a name shifts the later indices and VolumeCloud must be
// changed with it.
const std::array<int, VolumeCloudSettings::kPropertyCount>& VolumeCloudSettings::PropertyIds() {
    // The function-local static runs the lambda once, on the first call, and later calls return
    // the same array.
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
        // The loop covers kPropertyCount entries, so the constant and the name list must change
        // together; a shorter list would leave null names at the end.
        for (size_t i = 0; i < kPropertyCount; ++i) out[i] = Zemble::Shader::PropertyToID(names[i]);
        return out;
    }();
    return ids;
}

} // namespace Vesk::Rendering::SRP

namespace Vesk::Rendering::SRP {
namespace {
using SO = Zemble::ScriptableObject;
// Loaded from bundles by this name; registered when this file is linked.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    // Each string is the name the loader knows a field by, paired with the member that receives
    // it. A new setting has to be listed here to be loaded, and otherwise keeps its default from
    // the header.
    SO::RegisterType<VolumeCloudSettings>(
        "VolumeCloudSettings",
        {
         SO::MakeField("rtDimensionSize", &VolumeCloudSettings::rtDimensionSize),
         SO::MakeField("noiseTex", &VolumeCloudSettings::noiseTex),
         SO::MakeField("noiseMaskTex", &VolumeCloudSettings::noiseMaskTex),
         SO::MakeField("shapeTiling", &VolumeCloudSettings::shapeTiling),
         SO::MakeField("noiseSpeed", &VolumeCloudSettings::noiseSpeed),
         SO::MakeField("shapeNoiseWeights", &VolumeCloudSettings::shapeNoiseWeights),
         SO::MakeField("noiseDetailTex", &VolumeCloudSettings::noiseDetailTex),
         SO::MakeField("detailTiling", &VolumeCloudSettings::detailTiling),
         SO::MakeField("detailWeights", &VolumeCloudSettings::detailWeights),
         SO::MakeField("detailNoiseWeight", &VolumeCloudSettings::detailNoiseWeight),
         SO::MakeField("weatherTex", &VolumeCloudSettings::weatherTex),
         SO::MakeField("weatherTiling", &VolumeCloudSettings::weatherTiling),
         SO::MakeField("blueNoiseTex", &VolumeCloudSettings::blueNoiseTex),
         SO::MakeField("step", &VolumeCloudSettings::step),
         SO::MakeField("rayStep", &VolumeCloudSettings::rayStep),
         SO::MakeField("rayOffsetStrength", &VolumeCloudSettings::rayOffsetStrength),
         SO::MakeField("densityOffset", &VolumeCloudSettings::densityOffset),
         SO::MakeField("densityMultiplier", &VolumeCloudSettings::densityMultiplier),
         SO::MakeField("colorA", &VolumeCloudSettings::colorA),
         SO::MakeField("colorB", &VolumeCloudSettings::colorB),
         SO::MakeField("colorOffset1", &VolumeCloudSettings::colorOffset1),
         SO::MakeField("colorOffset2", &VolumeCloudSettings::colorOffset2),
         SO::MakeField("darknessThreshold", &VolumeCloudSettings::darknessThreshold),
         SO::MakeField("lightAbsorptionTowardSun", &VolumeCloudSettings::lightAbsorptionTowardSun),
         SO::MakeField("lightAbsorptionThroughCloud", &VolumeCloudSettings::lightAbsorptionThroughCloud),
         SO::MakeField("phaseParams", &VolumeCloudSettings::phaseParams),
         SO::MakeField("heightWeights", &VolumeCloudSettings::heightWeights)});
    // The value itself carries no meaning: initialising the constant is what runs the registration
    // at program start.
    return true;
}();
} // namespace
} // namespace Vesk::Rendering::SRP
