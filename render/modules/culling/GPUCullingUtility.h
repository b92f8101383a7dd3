#pragma once
// The uniforms a culling compute shader shares with every other one: frustum, Hi-Z occlusion,
// screen size and back faces. Each setter ends with its switch property (1 on, 0 off). With
// `main` set, the main camera's values stand in for the camera being drawn.
#include <array>

#include "platform/engine/math/Vector4.h"

namespace Zemble {
class CommandBuffer;
class ComputeShader;
}

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Culling {

class GPUCullingUtility {
public:
    static inline std::array<Zemble::Vector4, 6> frustumPlanes{};

    static void SetBackfaceCullingParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader, bool main = false);
    static void SetFrustumCullingParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader, bool main = false);
    static void SetHizCullingParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader, int kernelIndex,
                                    bool main = false);
    // A screen size of exactly -1 takes both values from the culling settings. Answers whether
    // size culling is on.
    static bool SetSizeCullingParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader, bool main,
                                     float screenSize, float nearDistance);
    // Sets nothing unless the context camera is the main camera or `main` is set.
    static void SetCameraParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader, bool main = false);
};

} // namespace Vesk::Rendering::SRP::Culling
