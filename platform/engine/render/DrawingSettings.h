#pragma once
// How DrawRenderers draws: the pass tags to draw, in order (every matching pass of a
// material is drawn), the sort, an override material, the per-object data, the main light
// and whether draws may be instanced.
#include <cstdint>
#include <vector>

#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class Material;

enum class SortingCriteria : uint32_t {
    None = 0,
    SortingLayer = 1,
    RenderQueue = 2,
    BackToFront = 4,
    QuantizedFrontToBack = 8,
    OptimizeStateChanges = 16,
    CanvasOrder = 32,
    RendererPriority = 64,
    CommonOpaque = SortingLayer | RenderQueue | QuantizedFrontToBack | OptimizeStateChanges | CanvasOrder,
    CommonTransparent = SortingLayer | RenderQueue | BackToFront | OptimizeStateChanges,
};
inline bool HasCriteria(SortingCriteria set, SortingCriteria flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// The engine's numbers: pipelines store and combine them (1 + 2 + 8 + 16 = 27 ...).
enum class PerObjectData : uint32_t {
    None = 0,
    LightProbe = 1,
    ReflectionProbes = 2,
    LightProbeProxyVolume = 4,
    Lightmaps = 8,
    LightData = 16,
    MotionVectors = 32,
    LightIndices = 64,
    ReflectionProbeData = 128,
    OcclusionProbe = 256,
    OcclusionProbeProxyVolume = 512,
    ShadowMask = 1024,
};

struct DrawingSettings {
    std::vector<ShaderTagId> shaderPassNames;
    SortingCriteria sortingCriteria = SortingCriteria::CommonOpaque;
    // Where "front" and "back" are measured from (Cull's camera position when not set).
    bool hasSortOrigin = false;
    Vector3 sortOrigin;
    Material* overrideMaterial = nullptr;
    int overrideMaterialPassIndex = 0;
    uint32_t perObjectData = 0;  // PerObjectData bits
    int mainLightIndex = -1;
    bool enableInstancing = true;
    bool enableDynamicBatching = false;

    DrawingSettings() = default;
    DrawingSettings(ShaderTagId pass, SortingCriteria sorting) : shaderPassNames{pass}, sortingCriteria(sorting) {}
    void SetShaderPassName(int index, ShaderTagId pass) {
        if (index < 0) return;
        if (static_cast<size_t>(index) >= shaderPassNames.size()) shaderPassNames.resize(static_cast<size_t>(index) + 1);
        shaderPassNames[static_cast<size_t>(index)] = pass;
    }
};

} // namespace Zemble
