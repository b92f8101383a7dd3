#pragma once
// Queues command buffers for a camera's rendering: ExecuteCommandBuffer takes a copy of the
// buffer's commands as they are now (the buffer may be cleared or reused at once), Submit
// runs everything queued, in order, on the current graphics device. Submit ends the camera:
// the command-buffer temporaries still held from this context's work are released (in the
// log's buffer "Submit") and the log gets a Submit entry; temporaries held before the context
// was made (an outer camera's, around a nested render) are left alone.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/ComputeQueueType.h"
#include "platform/engine/render/CullingResults.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/FilteringSettings.h"
#include "platform/engine/render/ShadowDrawingSettings.h"

namespace Zemble {

class Camera;

class RenderContext {
public:
    RenderContext();
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;
    // Binds the camera's target and its view and device projection for what follows.
    void SetupCameraProperties(Camera* camera);
    CullingResults Cull(const CullingParameters& parameters);
    // Queues the selected, sorted draws as the command buffer "DrawRenderers".
    void DrawRenderers(const CullingResults& results, const DrawingSettings& drawing, const FilteringSettings& filtering);
    // The sky-box material of the camera's enabled Skybox component (else of RenderSettings)
    // around the camera, as the command buffer
    // "DrawSkybox" (nothing without a material or camera).
    void DrawSkybox(Camera* camera);
    // The light's shadow casters with their materials' "ShadowCaster" passes, as the command
    // buffer "DrawShadows" (nothing for a light index outside the results).
    void DrawShadows(const ShadowDrawingSettings& settings);
    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // The same for a buffer that is cleared or released right after: its commands go into the
    // queue as they are, without a copy, and it is left empty (its name kept).
    void ExecuteCommandBufferAndClear(CommandBuffer& buffer);
    // Queued like the others, and run at Submit in the same order, on the compute queue
    // (ArgumentException for a buffer with commands the compute queue cannot run).
    void ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType queueType = ComputeQueueType::Default);
    void Submit();
    // Buffers queued since the last Submit, empty ones included (they take no place in the
    // queue: running them does nothing, so only their count is kept, for this and the log).
    size_t queuedCount() const { return queued_.size() + emptyQueued_; }

private:
    struct Queued {
        CommandBuffer buffer;
        bool async = false;
    };
    // Queue entries (and queues) whose storage an earlier Submit or context gave back, so a
    // frame's queue does not allocate once the sizes have settled. Entries are held by pointer:
    // they pass between the queue and the spares many times a frame without being moved.
    using Entry = std::unique_ptr<Queued>;
    struct Spares {
        std::vector<Entry> entries;
        std::vector<std::vector<Entry>> queues;
    };
    static Spares& ThreadSpares();
    void Queue(const CommandBuffer& buffer, bool async);
    Queued& NewEntry();
    std::vector<Entry> queued_;
    size_t emptyQueued_ = 0;
    std::vector<int> heldBefore_;
};

} // namespace Zemble
