#pragma once
// Height fog over the camera image: one full-screen material blitted into the other
// intermediate colour texture.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "render/pipeline/IFeature.h"

namespace Vesk::Rendering::SRP {

class HightFog : public IFeature {
public:
    explicit HightFog(Zemble::Material* fogMaterial) : material(fogMaterial) {}
    void Execute(ProcessStep, PipelineContext&) override {}
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override {
        return AttributeFlag::DepthMap | AttributeFlag::IncludeTransparentDepthMap;
    }

    Zemble::Ref<Zemble::Material> material;
};

} // namespace Vesk::Rendering::SRP
