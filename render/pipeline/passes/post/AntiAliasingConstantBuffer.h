/*
 * Keeps the property ids and pass numbers that AntiAliasingPost uses to talk to its shader. The
 * ids are zero until Resolve runs, so it must come before any pass is recorded.
 */
#pragma once
// Property ids of the anti-aliasing passes, resolved by the effect's constructor.
#include <cstdint>

#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP {

struct AntiAliasingConstantBuffer {
    static inline int32_t antiAliasingTex = 0, antiAliasingInTex = 0, antiAliasingOutTex = 0, fxaaParams = 0, metrics = 0, areaTexture = 0,
                          searchTexture = 0, edgeTexture = 0, blendTexture = 0, colorTexture = 0, stencilRef = 0, stencilMask = 0,
                          jitterSpread = 0, taaParams = 0, historyTex = 0;
    static void Resolve() {
        using Zemble::PropertyId;
        antiAliasingTex = PropertyId("_AntiAliasingTex").id;
        // This id and the next also name temporary render targets, which a UI camera's passes
        // allocate and Postfilter releases.
        antiAliasingInTex = PropertyId("_AntiAliasingInTex").id;
        antiAliasingOutTex = PropertyId("_AntiAliasingOutTex").id;
        fxaaParams = PropertyId("_FXAAParams").id;
        metrics = PropertyId("_Metrics").id;
        areaTexture = PropertyId("_AreaTexture").id;
        searchTexture = PropertyId("_SearchTexture").id;
        edgeTexture = PropertyId("_EdgeTexture").id;
        blendTexture = PropertyId("_BlendTexture").id;
        // SMAA binds this one to different textures in turn: the picture, then the edges.
        colorTexture = PropertyId("_ColorTexture").id;
        stencilRef = PropertyId("_StencilRef").id;
        stencilMask = PropertyId("_StencilMask").id;
        jitterSpread = PropertyId("_JitterSpread").id;
        taaParams = PropertyId("_TAAParams").id;
        historyTex = PropertyId("_HistoryTex").id;
    }
};

// The anti-aliasing shader's passes.
enum class AntiAliasingPass : int32_t {
    // The values are passed as pass indices to Blit and DrawMesh, so they must follow the order of
    // the passes in the shader.
    AAPrefilter = 0,
    FXAA = 1,
    SMAAEdgeDetection = 2,
    // The UI variants replace their plain counterparts when the camera is a UI camera.
    UISMAAEdgeDetection = 3,
    SMAABlendWeights = 4,
    SMAABlend = 5,
    UISMAABlend = 6,
    // Used for perspective cameras; orthographic ones take the next pass.
    TAASolverDilate = 7,
    TAASolverNoDilate = 8,
    AAPostfilter = 9
};

} // namespace Vesk::Rendering::SRP
