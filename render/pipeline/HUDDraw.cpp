/*
 * Passes two frame steps on to the HUD singletons, the followers ahead of the HUD context in both,
 * and ignores all other steps.
 */
#include "render/pipeline/HUDDraw.h"

#include "ui/HUDContext.h"
#include "ui/HUDUIFollow.h"

namespace Vesk::Rendering::SRP {

void HUDDraw::Execute(ProcessStep step, PipelineContext&) {
    if (step == ProcessStep::MonitorRenderBegin) {
        HUDUIFollow::Instance().UpdateBeforeRender();
        HUDContext::Instance().UpdateBeforeRender();
    } else if (step == ProcessStep::PipelineDispose) {
        HUDUIFollow::Instance().Dispose();
        HUDContext::Instance().Dispose();
    }
}

} // namespace Vesk::Rendering::SRP
