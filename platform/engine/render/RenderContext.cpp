#include "platform/engine/render/RenderContext.h"

#include "platform/engine/render/GraphicsDevice.h"

namespace Zemble {

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) { queued_.push_back({buffer.name(), buffer.commands()}); }

void RenderContext::Submit() {
    auto queued = std::move(queued_);
    queued_.clear();
    GraphicsDevice& device = GraphicsDevice::current();
    for (const Queued& q : queued) device.Execute(q.name, q.commands);
}

} // namespace Zemble
