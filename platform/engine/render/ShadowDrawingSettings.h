#pragma once
// What DrawShadows draws: the shadow casters of one visible light of a cull, for one split
// (casters wholly outside its culling sphere are left out), optionally only those whose
// rendering layers meet the light's.
#include "platform/engine/render/ShadowSplitData.h"

namespace Zemble {

class CullingResults;

struct ShadowDrawingSettings {
    const CullingResults* cullingResults = nullptr;
    int lightIndex = -1;
    ShadowSplitData splitData;
    bool useRenderingLayerMaskTest = false;

    ShadowDrawingSettings() = default;
    ShadowDrawingSettings(const CullingResults& results, int visibleLightIndex)
        : cullingResults(&results), lightIndex(visibleLightIndex) {}
};

} // namespace Zemble
