#pragma once
// Lets an actor's afterimage effect draw its ghosts inside the main camera's frame. The effect
// owns the drawer and takes it out of Features before it goes.
#include "render/environment/features/IGhostShadowEffect.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class GhostShadowDrawer : public IFeature {
public:
    explicit GhostShadowDrawer(IGhostShadowEffect* effect) : ghostEffect(effect) {}

    IGhostShadowEffect* ghostEffect = nullptr;

    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent, PipelineContext& context) override {
        if (ghostEffect) ghostEffect->UpdateAndDrawGhosts(context);
    }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }
};

} // namespace Vesk::Rendering::SRP
