#include "platform/engine/render/RenderContext.h"

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/GraphicsDevice.h"

namespace Zemble {

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) { queued_.push_back({buffer.name(), buffer.commands(), false}); }

void RenderContext::ExecuteCommandBufferAsync(const CommandBuffer& buffer, ComputeQueueType) {
    if (!GraphicsDevice::IsComputeOnly(buffer.commands()))
        throw ArgumentException("ExecuteCommandBufferAsync: command buffer '" + buffer.name() + "' holds commands the compute queue cannot run");
    queued_.push_back({buffer.name(), buffer.commands(), true});
}

void RenderContext::Submit() {
    auto queued = std::move(queued_);
    queued_.clear();
    GraphicsDevice& device = GraphicsDevice::current();
    for (const Queued& q : queued) {
        if (q.async) device.ExecuteAsync(q.name, q.commands);
        else device.Execute(q.name, q.commands);
    }
}

} // namespace Zemble
