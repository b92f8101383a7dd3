#pragma once
// A full-screen wave over the camera picture with the parameter vector "_WaveParams" that the
// water-wave component animates while a wave runs.
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector4.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class WaterWave : public IFeature {
public:
    explicit WaterWave(Zemble::Shader* shader) : shader(shader) {}

    static int32_t WaveParamsId();
    Zemble::Ref<Zemble::Shader> shader;
    Zemble::Vector4 waveParams{0, 0, 0, 0};

    // x from the size and the pipeline's render aspect, y the value, z the third; w kept.
    void SetWaveParams(float value, float size, float third);

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }
};

} // namespace Vesk::Rendering::SRP
