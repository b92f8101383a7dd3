#pragma once
// What the afterimage drawer needs of an actor's afterimage effect: advancing and drawing its
// ghosts inside the camera's frame. The actors' render code implements it.
namespace Vesk::Rendering::SRP {

class PipelineContext;

class IGhostShadowEffect {
public:
    virtual ~IGhostShadowEffect() = default;
    virtual void UpdateAndDrawGhosts(PipelineContext& context) = 0;
};

} // namespace Vesk::Rendering::SRP
