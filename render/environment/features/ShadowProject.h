#pragma once
// A projected shadow: renders the casters as seen from the projector into an 8-bit texture
// "_ProjectionShadowTexture", then lays the projector's material onto the receivers as
// Projection does. The projector's own layer never casts.
#include "platform/engine/assets/Material.h"
#include "render/environment/features/Projection.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class ShadowProject : public Projection {
public:
    RenderTargetHandle rtHandle;
    int casterLayers = 0;
    Zemble::Ref<Zemble::Material> casterMaterial;
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;

    ShadowProject();
    using Projection::SetProjector;
    void SetProjector(Zemble::Projector* value, int layers, Zemble::Material* caster, RtDimensionSize size);
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    using Projection::Execute;

private:
    void RenderShadowTexture(PipelineContext& context, const Zemble::CullingResults& results);
};

} // namespace Vesk::Rendering::SRP
