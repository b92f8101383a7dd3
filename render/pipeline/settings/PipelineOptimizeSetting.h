#pragma once
// The optimisation settings asset: early Z, render-buffer load and store actions, sorting and
// draw overrides. Each option trades safety for speed; the description says so to its editors.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/JsonStruct.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

struct SortSettting {
    bool useSortOptimize = false;
    int32_t opaqueSortingCriteria = 18;       // render queue + optimise state changes
    int32_t transparentSortingCriteria = 23;  // the engine's common-transparent combination
};
ZEMBLE_JSON_STRUCT(SortSettting, useSortOptimize, opaqueSortingCriteria,
                                                transparentSortingCriteria)

struct DrawingRenderersSettings {
    enum class ShaderTagType : int32_t { Forward = 0, MapPhongForward = 1, RolePhongForward = 2, UnlitForward = 3 };
    std::string Desc;
    ShaderTagType shaderTagType = ShaderTagType::Forward;
    int32_t perObjectData = 0;
};
ZEMBLE_JSON_STRUCT(DrawingRenderersSettings, Desc, shaderTagType, perObjectData)

struct DrawSetting {
    bool useOverrideDraw = false;
    bool analyzeInEditor = false;
    uint32_t opaqueRenderingLayerMask = uint32_t(RenderingLayerMask::Default);
    uint32_t transparentRenderingLayerMask = uint32_t(RenderingLayerMask::Default);
    bool optimizeSceneObjDraw = false;
    std::vector<DrawingRenderersSettings> mainCameraDrawRenderers;
};
ZEMBLE_JSON_STRUCT(DrawSetting, useOverrideDraw, analyzeInEditor, opaqueRenderingLayerMask,
                                                transparentRenderingLayerMask, optimizeSceneObjDraw,
                                                mainCameraDrawRenderers)

class PipelineOptimizeSetting : public Zemble::ScriptableObject {
public:
    std::string desc =
        "该优化文件配置得当将带来不少的性能提升，其他不影响品质效果，但却可能是各种奇奇怪怪的渲染Bug之源，"
        "使用该文件优化的人应该相当理解其优化原理和可能导致的渲染问题。因此出现渲染问题可以尝试关掉优化";
    bool useEarlyZ = false;
    bool useRenderBuffAction = false;
    SortSettting sortSettting;
    DrawSetting drawSetting;
};

} // namespace Vesk::Rendering::SRP
