#include "render/pipeline/EarlyDrawPass.h"

#include "render/pipeline/Features.h"
#include "render/pipeline/PipelineContext.h"

namespace Vesk::Rendering::SRP {

void EarlyDrawPass::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender) return;
    Features::Instance().Execute(PassEvent::BeforeEarlyDrawPass, context);
    // The camera or intermediate target comes with the render target.
    (void)renderTarget_;
}

void EarlyDrawPass::FinishCameraTarget(PipelineContext&) {}

} // namespace Vesk::Rendering::SRP
