#pragma once
// Blurs the camera's picture with the "Vesk/Snapshot" shader across the two intermediate
// colour textures: vertical into the other texture, horizontal back, and the frame goes on
// with the fully blurred picture.
#include <cstdint>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Ref.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class Snapshot : public IFeature {
public:
    Snapshot();

    int32_t offsetsId = 0;
    // From the context's material cache on first use.
    Zemble::Ref<Zemble::Material> material;
    Zemble::Ref<Zemble::Shader> shader;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }
};

} // namespace Vesk::Rendering::SRP
