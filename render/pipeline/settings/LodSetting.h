/*
 * Holds plain tuning values in separate blocks for loading, CPU culling and GPU culling, with the
 * switch between the two culling paths beside them on the asset.
 */
#pragma once
// The LOD settings asset: mesh loading, CPU and GPU culling of the scene LODs.
#include <nlohmann/json.hpp>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/JsonStruct.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP {

struct LoadSetting {
    int32_t loadMeshPerFrame = 5;
    int32_t asyncLoadThreadCount = 5;
    int32_t cacheTime = 120;
};
// The list is kept by hand, so a field added to the struct has to be named here as well.
ZEMBLE_JSON_STRUCT(LoadSetting, loadMeshPerFrame, asyncLoadThreadCount, cacheTime)

struct CpuCullingSetting {
    float screenSizeMulFactor = 1.0f;
    float cullMulFactor = 1.0f;
    int32_t levelOffset = 0;
    int32_t jobDelayFrame = 0;
    int32_t updateSceneObjPerFrame = 50;
    float minDistance = 25.0f;
    float maxDistance = 150.0f;
};
ZEMBLE_JSON_STRUCT(CpuCullingSetting, screenSizeMulFactor, cullMulFactor, levelOffset,
                                                jobDelayFrame, updateSceneObjPerFrame, minDistance, maxDistance)

struct GpuCullingSetting {
    Zemble::Ref<Zemble::ComputeShader> cullingShader;
    // The CPU block has its own copies of these two factors, so tuning one block leaves the other
    // unchanged.
    float screenSizeMulFactor = 1.0f;
    float cullMulFactor = 1.0f;
    // Budgeted apart from the mesh LOD updates below, by default 800 against 50 per frame.
    int32_t updateObjVisibilityPerFrame = 800;
    int32_t updateObjMeshLodPerFrame = 50;
};

struct LodAnalyze {
    bool off = false;
};
ZEMBLE_JSON_STRUCT(LodAnalyze, off)

class LodSetting : public Zemble::ScriptableObject {
public:
    LoadSetting loadSetting;
    CpuCullingSetting cpuCullingSetting;
    GpuCullingSetting gpuCullingSetting;
    LodAnalyze analyze;
    bool useGPUDriven = true;
    bool isDirty = false;
};

} // namespace Vesk::Rendering::SRP
