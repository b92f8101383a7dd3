/*
 * Maps a frame step to its enumerator's exact spelling, as a string literal the caller must not
 * free.
 */
#include "render/pipeline/frame/ProcessStep.h"

namespace Vesk::Rendering::SRP {

const char* ProcessStepName(ProcessStep step) {
    switch (step) {
    case ProcessStep::MonitorRenderBegin: return "MonitorRenderBegin";
    case ProcessStep::CameraRenderBegin: return "CameraRenderBegin";
    case ProcessStep::CamerRender: return "CamerRender";
    case ProcessStep::CamerRenderEnd: return "CamerRenderEnd";
    case ProcessStep::MonitorRenderEnd: return "MonitorRenderEnd";
    case ProcessStep::PipelineDispose: return "PipelineDispose";
    }
    // Reached by a value without a case above, such as an out-of-range cast, so the caller never
    // gets null.
    return "?";
}

} // namespace Vesk::Rendering::SRP
