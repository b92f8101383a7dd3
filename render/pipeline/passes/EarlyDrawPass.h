#pragma once
// Step 9: runs the features of BeforeEarlyDrawPass and binds the camera's target (the
// intermediate one once any later camera of the frame needs it).
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP {

class RenderTarget;

class EarlyDrawPass : public IExecute {
public:
    explicit EarlyDrawPass(RenderTarget* renderTarget) : renderTarget_(renderTarget) {}
    void Execute(ProcessStep step, PipelineContext& context) override;
    // The end of the camera: pops its target state (the last camera's pop runs the final blit).
    void ReleaseCameraTarget(PipelineContext& context);

private:
    RenderTarget* renderTarget_;
};

} // namespace Vesk::Rendering::SRP
