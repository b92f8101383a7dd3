#pragma once
// A custom sky the draw passes draw in place of the engine's.
namespace Vesk::Rendering::SRP {

class PipelineContext;

class ISkybox {
public:
    virtual ~ISkybox() = default;
    virtual void Draw(PipelineContext& context) = 0;
};

} // namespace Vesk::Rendering::SRP
