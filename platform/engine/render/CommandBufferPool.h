#pragma once
// Reusable command buffers: Get hands out an empty buffer with the name, Release takes it
// back (cleared). Buffers are owned by the pool.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/CommandBuffer.h"

namespace Zemble {

class CommandBufferPool {
public:
    static CommandBuffer* Get(std::string_view name = {});
    // A buffer that is not handed out by the pool logs an error and is left alone.
    static void Release(CommandBuffer* buffer);
    static int pooledCount();
};

} // namespace Zemble
