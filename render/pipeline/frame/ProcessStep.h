#pragma once
// The moments at which the frame driver calls every step, executer and feature.
#include <cstdint>

namespace Vesk::Rendering::SRP {

enum class ProcessStep : int32_t {
    MonitorRenderBegin = 0,  // once per frame, before the first camera
    CameraRenderBegin = 1,   // per camera, before culling
    CamerRender = 2,         // per camera, after culling: the drawing step
    CamerRenderEnd = 3,      // per camera, after the render context was submitted
    MonitorRenderEnd = 4,    // once per frame, after the last camera
    PipelineDispose = 5      // once, when the pipeline is disposed
};

const char* ProcessStepName(ProcessStep step);

} // namespace Vesk::Rendering::SRP
