#pragma once
// The scripts' entry to the loaded scene's optimiser: every call looks the scene up again
// ("Main/Models" and the SceneOptimize above it), so it always acts on the scene loaded now.
// Also the scene entry check, the water and effect quality levels, and the GPU-instancing
// switch that actor effects consult.
#include <string>
#include <vector>

namespace Zemble {
class Transform;
}
class SceneOptimize;

class SceneOptimizeMgr {
public:
    static void StaticBatch();
    static void SetIsLowMaterial(bool isLow);
    static void SetMaterialQuality(int level);
    static void SetCenterPoint(Zemble::Transform* point);
    static void SetCullDistances(std::vector<float> distances);
    static void SetCullDistanceFactor(float factor);
    static void SetForceCulling(bool force);
    static void SetCullEnable(bool enable, bool apply = false);
    static bool GetIsEnableGPUInstancing();
    static void SetIsEnableGPUInstancing(bool enable) { isEnableGPUInstancing = enable; }
    static void SetEffectsQualityLevel(int level);
    static int GetEffectsQualityLevel();
    static void SetWatersQualityLevel(int level);
    static int GetWatersQualityLevel();

    static inline bool isEnableGPUInstancing = true;

    // The scene's optimiser, or null (a missing "Main/Models" is logged).
    static SceneOptimize* FindScene();
};
