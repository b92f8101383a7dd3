#pragma once
// The scene projector components' lighter feature: an orthographic frustum whatever the
// projector says, no texture matrix, and it asks for the intermediate colour texture.
#include <vector>

#include "render/environment/features/Projection.h"

namespace Vesk::Rendering::SRP {

class ProjectorEx : public IFeature {
public:
    explicit ProjectorEx(Zemble::Projector* value);

    Zemble::Ref<Zemble::Projector> projector;
    std::vector<Zemble::ShaderTagId> shaderTagIdList;
    Projection::Corners frustumCorners{};
    Projection::Corners worldCorners{};
    Projection::Planes frustumPlanes{};
    Zemble::Matrix4x4 localToWorld = Zemble::Matrix4x4::identity;
    bool isTransparentQueue = false;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }
};

} // namespace Vesk::Rendering::SRP
