#pragma once
// Queues command buffers for a camera's rendering: ExecuteCommandBuffer takes a copy of the
// buffer's commands as they are now (the buffer may be cleared or reused at once), Submit
// runs everything queued, in order, on the current graphics device.
#include <string>
#include <vector>

#include "platform/engine/render/CommandBuffer.h"

namespace Zemble {

class RenderContext {
public:
    void ExecuteCommandBuffer(const CommandBuffer& buffer);
    void Submit();
    size_t queuedCount() const { return queued_.size(); }

private:
    struct Queued {
        std::string name;
        std::vector<RenderCommand> commands;
    };
    std::vector<Queued> queued_;
};

} // namespace Zemble
