#pragma once
// Chooses each camera's multisample count from the quality settings, the scripts' overrides
// and the number of UI screens that want anti-aliased UI.
#include <cstdint>

namespace Vesk::Rendering::SRP {

class PipelineContext;

class MsaaControl {
public:
    static inline int32_t mainCameraOverrideSamples = 0;  // 0: none
    static inline int32_t uiCameraOverrideSamples = 0;
    static inline int32_t mainCameraSamples = 1;
    static inline int32_t uiCameraSamples = 1;
    static inline int32_t currentSamples = 1;  // the camera being drawn
    static inline int32_t uiMsaaCount = 0;

    static void SetMainCameraOverrideMsaaSamples(int32_t samples) { mainCameraOverrideSamples = samples; }
    static void SetUICameraOverrideMsaaSamples(int32_t samples) { uiCameraOverrideSamples = samples; }
    static void IncreaseMsaaUICount() { ++uiMsaaCount; }
    // Not clamped: one decrease too many leaves the count below 0.
    static void DecreaseMsaaUICount() { --uiMsaaCount; }
    // Also the engine's anti-aliasing samples: the larger of the two.
    static void SetQualitySamples(int32_t main, int32_t ui);
    static int32_t GetCameraSamples(const PipelineContext& context);
    static void UpdateCurrentSamples(const PipelineContext& context) { currentSamples = GetCameraSamples(context); }
    // The script-driven values back to 0.
    static void Reset();
    // Every field back to its start value (tests).
    static void ResetAll();
};

} // namespace Vesk::Rendering::SRP
