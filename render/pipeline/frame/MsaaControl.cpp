/*
 * Settles a camera's sample count: a nonzero override wins over the quality value, and a camera
 * that is neither main nor UI gets 1.
 */
#include "render/pipeline/frame/MsaaControl.h"

#include "platform/engine/render/QualitySettings.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

void MsaaControl::SetQualitySamples(int32_t main, int32_t ui) {
    mainCameraSamples = main;
    uiCameraSamples = ui;
    // Both cameras share the engine's one setting, so 4 and 2 give 4.
    const int32_t larger = main > ui ? main : ui;
    if (Zemble::QualitySettings::antiAliasing() != larger) Zemble::QualitySettings::SetAntiAliasing(larger);
}

int32_t MsaaControl::GetCameraSamples(const PipelineContext& context) {
    if (context.isMainCamera) return mainCameraOverrideSamples != 0 ? mainCameraOverrideSamples : mainCameraSamples;
    if (!context.isUICamera) return 1;
    // Tested before the override, so a UI override of 4 still yields 1 while the count is 0 or
    // below.
    if (uiMsaaCount <= 0) return 1;
    return uiCameraOverrideSamples != 0 ? uiCameraOverrideSamples : uiCameraSamples;
}

void MsaaControl::Reset() {
    mainCameraOverrideSamples = 0;
    uiCameraOverrideSamples = 0;
    uiMsaaCount = 0;
}

void MsaaControl::ResetAll() {
    Reset();
    mainCameraSamples = 1;
    uiCameraSamples = 1;
    currentSamples = 1;
}

} // namespace Vesk::Rendering::SRP
