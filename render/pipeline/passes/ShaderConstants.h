#pragma once
// Step 4: the shader constants of the frame (time, ambient, subtractive shadow colour) and of
// each camera (its position and screen size).
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP {

class ShaderConstants : public IExecute {
public:
    ShaderConstants();
    void Execute(ProcessStep step, PipelineContext& context) override;

private:
    int timeId_;
    int glossyEnvironmentColorId_;
    int subtractiveShadowColorId_;
    int worldSpaceCameraPosId_;
    int screenParamsId_;
};

} // namespace Vesk::Rendering::SRP
