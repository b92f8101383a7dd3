#pragma once
// Ray-marched clouds inside a box over the main camera's image, before post-processing: the
// settings go into a material of "Vesk/VolumeCloud" each frame, the clouds are marched into
// a reduced texture (pass 0) and composited onto the other intermediate colour texture
// (pass 1).
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "render/environment/features/VolumeCloudSettings.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class VolumeCloud : public IFeature {
public:
    static constexpr const char* kShaderName = "Vesk/VolumeCloud";

    explicit VolumeCloud(VolumeCloudSettings* cloudSettings);

    Zemble::Ref<VolumeCloudSettings> settings;
    Zemble::Ref<Zemble::Material> material;
    Zemble::Ref<Zemble::Shader> shader;
    Zemble::Ref<Zemble::Transform> bounds;  // the cloud box, written by the component

    void ReleaseMaterial();
    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::DepthMap; }

private:
    void ApplySettings(PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP
