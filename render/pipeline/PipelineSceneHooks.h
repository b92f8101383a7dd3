#pragma once
// What the camera helpers and the quality debug window ask of the scene and actor code, which
// stands above the pipeline: those layers install the calls at start-up. Until then every hook
// is empty: culling distances go nowhere, no quality-control component and no quality
// configuration exist, so the debug window's rows that need them stay hidden.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class PipelineSceneHooks {
public:
    // The scene optimisation manager: the per-class culling distances of the current scene.
    static inline std::function<void(const std::vector<float>&)> setCullDistances;
    // The quality levels (0 high .. 3 lowest) of the scene's effect and water objects, present
    // when "Main/Effects" and "Main/Waters" carry their quality-control component.
    static inline std::function<bool()> hasEffectsQualityControl;
    static inline std::function<int32_t()> getEffectsQualityLevel;
    static inline std::function<void(int32_t)> setEffectsQualityLevel;
    static inline std::function<bool()> hasWatersQualityControl;
    static inline std::function<int32_t()> getWatersQualityLevel;
    static inline std::function<void(int32_t)> setWatersQualityLevel;
    // Whether the framework's quality configuration exists.
    static inline std::function<bool()> hasQualityConfig;

    static bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
    static void Reset() {
        setCullDistances = nullptr;
        hasEffectsQualityControl = nullptr;
        getEffectsQualityLevel = nullptr;
        setEffectsQualityLevel = nullptr;
        hasWatersQualityControl = nullptr;
        getWatersQualityLevel = nullptr;
        setWatersQualityLevel = nullptr;
        hasQualityConfig = nullptr;
    }
};
