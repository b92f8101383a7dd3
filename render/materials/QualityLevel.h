#pragma once
// One quality level's engine-wide settings, pushed into the engine by Apply: the render
// pipeline asset first (the level's, then the project's), then the device and streaming
// switches in a fixed order.
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderPipelineAsset.h"

class QualityLevel {
public:
    const std::string& Name() const { return name; }
    void Apply() const;

    std::string name;
    Zemble::Ref<Zemble::RenderPipelineAsset> renderPipeline;
    Zemble::AnisotropicFiltering anisotropicFiltering = Zemble::AnisotropicFiltering::Enable;
    int antiAliasing = 0;  // 0, 2, 4 or 8 samples
    bool billboardsFaceCameraPosition = true;
    Zemble::SkinWeights blendWeights = Zemble::SkinWeights::FourBones;
    int vSyncCount = 1;  // 0, 1 or 2 vertical blanks
    float lodBias = 2.0f;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 4096;
    int maxQueuedFrames = 2;
    int asyncUploadTimeSlice = 2;
    int asyncUploadBufferSize = 4;
    bool realtimeReflectionProbes = false;
};
