/*
 * Binds the camera's target at CamerRender, after the features registered ahead of this pass have
 * run, and takes it off again on release. A ReleaseCameraTarget call must therefore follow each
 * Execute that has bound a target.
 */
#include "render/pipeline/passes/EarlyDrawPass.h"

#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderTarget.h"

namespace Vesk::Rendering::SRP {

void EarlyDrawPass::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender) return;
    Features::Instance().Execute(PassEvent::BeforeEarlyDrawPass, context);
    if (HasFlag(context.remainingAttributeFlags, AttributeFlag::Intermediate)) renderTarget_->SetupIntermediateTarget(context);
    else renderTarget_->SetupCameraTarget(context, context.camera.get());
}

void EarlyDrawPass::ReleaseCameraTarget(PipelineContext& context) { renderTarget_->FinishCameraTarget(context); }

} // namespace Vesk::Rendering::SRP
