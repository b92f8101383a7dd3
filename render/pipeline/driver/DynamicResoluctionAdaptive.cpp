/*
 * Moves the render scale down or up from the GPU frame time and resizes the scalable buffers when
 * the scale changes. Limits come from the current pipeline asset, and a small state machine
 * decides: Stability times how long a change has been due, ScaleDown and ScaleUp move the scale in
 * steps a second apart. The states share one timer, so a transition also sets where the next state
 * starts counting.
 */
#include "render/pipeline/driver/DynamicResoluctionAdaptive.h"

#include <algorithm>

#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/driver/PipelineScalableBuffers.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP {

void DynamicResoluctionAdaptive::Update(float, float deltaTime, int32_t, float, float gpuFrameTime) {
    VeskRenderPipelineAsset* asset = VeskRenderPipelineAsset::Current();
    if (!asset || !asset->modulesSetting) return;
    const Modules::DynamicResoluctionSetting& s = asset->modulesSetting->adaptivePerformance.dynamicResoluction;
    if (!s.useDynamicResoluction) {
        // Full size is restored once; later calls find the scale at 1 and skip the resize.
        if (scale != 1.0f) {
            scale = 1.0f;
            PipelineScalableBuffers::ResizeBuffers(1.0f, 1.0f);
        }
        return;
    }
    const float g = gpuFrameTime;
    // One phase per call: the state a phase enters acts on the next frame.
    switch (state) {
    case ScaleState::Stability:
        if (g >= s.gpuFrameTimeRange.max) {
            timer += deltaTime;
            if (timer >= s.gpuFrameTimeWarningTime) {
                state = ScaleState::ScaleDown;
                // Starting at 1 lets the next call pass the one-second test at once, so the first
                // step comes without a further wait.
                timer = 1.0f;
            }
        } else if (scale < 1.0f) {
            timer += deltaTime;
            if (timer >= s.gpuFrameTimeWarningTime) {
                state = ScaleState::ScaleUp;
                timer = 1.0f;
            }
        } else {
            timer = 0.0f;
        }
        break;
    case ScaleState::ScaleDown:
        timer += deltaTime;
        if (timer >= 1.0f) {
            timer = 0.0f;
            // With minScale 0.5 and scaleDownSpeed 0.25 the scale goes 1, 0.75, 0.5; the next
            // result is 0.5 again, so no resize follows.
            const float next = std::max(s.minScale, scale - s.scaleDownSpeed);
            if (next != scale) {
                scale = next;
                PipelineScalableBuffers::ResizeBuffers(scale, scale);
            }
            // Lowering goes on until the time falls to the range's min, not just below its max.
            // The timer is 0 here, so the first raise comes a second later.
            if (g <= s.gpuFrameTimeRange.min) state = ScaleState::ScaleUp;
        }
        break;
    case ScaleState::ScaleUp:
        timer += deltaTime;
        if (timer >= 1.0f) {
            timer = 0.0f;
            const float next = std::min(1.0f, scale + s.scaleUpSpeed);
            if (next != scale) {
                scale = next;
                PipelineScalableBuffers::ResizeBuffers(scale, scale);
            }
            if (next >= 1.0f || g >= s.gpuFrameTimeRange.max) state = ScaleState::Stability;
        }
        break;
    case ScaleState::Warning:
        break;
    }
}

} // namespace Vesk::Rendering::SRP
