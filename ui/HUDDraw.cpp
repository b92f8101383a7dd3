/*
 * Passes two pipeline steps on to the HUD singletons and ignores the others.
 */
#include "ui/HUDDraw.h"

#include "render/pipeline/frame/PipelineModules.h"
#include "ui/HUDContext.h"
#include "ui/HUDUIFollow.h"

using Vesk::Rendering::SRP::PipelineContext;
using Vesk::Rendering::SRP::ProcessStep;

void HUDDraw::Execute(ProcessStep step, PipelineContext&) {
    if (step == ProcessStep::MonitorRenderBegin) {
        // Followers run before the graphics, so a graphic that a follower marks dirty here is
        // still rebuilt in this frame instead of the next.
        HUDUIFollow::Instance().UpdateBeforeRender();
        HUDContext::Instance().UpdateBeforeRender();
    } else if (step == ProcessStep::PipelineDispose) {
        HUDUIFollow::Instance().Dispose();
        HUDContext::Instance().Dispose();
    }
}

HUDDraw& HUDDraw::Instance() {
    // Stateless and needed until the process ends: never destroyed.
    static auto* draw = new HUDDraw();
    return *draw;
}

void HUDDraw::Fill(Vesk::Rendering::SRP::PipelineModules& table) { table.hudDraw = &Instance(); }
