#pragma once
// Queues command buffers for a camera's rendering: ExecuteCommandBuffer takes a copy of the
// buffer's commands as they are now (the buffer may be cleared or reused at once), Submit
// runs everything queued, in order, on the current graphics device.
#include <string>
#include <vector>

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/ComputeQueueType.h"
#include "platform/engine/render/CullingResults.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/FilteringSettings.h"

namespace Zemble {

class Camera;

class RenderContext {
public:
    // Binds the camera's target and its view and device projection for what follows.
    void SetupCameraProperties(Camera* camera);
    CullingResults Cull(const CullingParameters& parameters);
    // Queues the selected, sorted draws as the command buffer "DrawRenderers".
    void DrawRenderers(const CullingResults& results, const DrawingSettings& drawing, const FilteringSettings& filtering);
    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // Queued like the others, and run at Submit in the same order, on the compute queue
    // (ArgumentException for a buffer with commands the compute queue cannot run).
    void ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType queueType = ComputeQueueType::Default);
    void Submit();
    size_t queuedCount() const { return queued_.size(); }

private:
    struct Queued {
        std::string name;
        std::vector<RenderCommand> commands;
        bool async = false;
    };
    std::vector<Queued> queued_;
};

} // namespace Zemble
