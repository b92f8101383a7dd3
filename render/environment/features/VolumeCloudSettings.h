#pragma once
// Every parameter of the volume clouds, copied into the cloud material each frame, so edits
// show on the next frame.
#include <array>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

class VolumeCloudSettings : public Zemble::ScriptableObject {
public:
    RtDimensionSize rtDimensionSize = RtDimensionSize::Percent20;
    Zemble::Ref<Zemble::Texture> noiseTex;
    Zemble::Ref<Zemble::Texture> noiseMaskTex;
    float shapeTiling = 0.0f;
    Zemble::Vector4 noiseSpeed;
    Zemble::Vector4 shapeNoiseWeights;
    Zemble::Ref<Zemble::Texture> noiseDetailTex;
    float detailTiling = 0.0f;
    float detailWeights = 0.0f;
    float detailNoiseWeight = 0.0f;
    Zemble::Ref<Zemble::Texture> weatherTex;
    Zemble::Vector4 weatherTiling{1.0f, 1.0f, 0.0f, 0.0f};
    Zemble::Ref<Zemble::Texture> blueNoiseTex;
    float step = 0.0f;
    float rayStep = 0.0f;
    float rayOffsetStrength = 0.0f;
    float densityOffset = 0.0f;
    float densityMultiplier = 0.0f;
    Zemble::Color colorA;
    Zemble::Color colorB;
    float colorOffset1 = 0.0f;
    float colorOffset2 = 0.0f;
    float darknessThreshold = 0.0f;
    float lightAbsorptionTowardSun = 0.0f;
    float lightAbsorptionThroughCloud = 0.0f;
    Zemble::Vector4 phaseParams;
    float heightWeights = 0.0f;

    // The shader properties the settings fill, in the order of the fields (the blue-noise
    // coordinates follow the blue-noise texture); resolved once.
    static constexpr size_t kPropertyCount = 27;
    static const std::array<int, kPropertyCount>& PropertyIds();
};

} // namespace Vesk::Rendering::SRP
