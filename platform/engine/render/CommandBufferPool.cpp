#include "platform/engine/render/CommandBufferPool.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/base/Debug.h"

namespace Zemble {

namespace {
struct Pool {
    std::vector<std::unique_ptr<CommandBuffer>> out;
    std::vector<std::unique_ptr<CommandBuffer>> free;
};
Pool& ThePool() {
    static Pool pool;
    return pool;
}
} // namespace

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    Pool& pool = ThePool();
    std::unique_ptr<CommandBuffer> buffer;
    if (pool.free.empty()) {
        buffer = std::make_unique<CommandBuffer>();
    } else {
        buffer = std::move(pool.free.back());
        pool.free.pop_back();
    }
    buffer->Clear();
    buffer->SetName(name);
    pool.out.push_back(std::move(buffer));
    return pool.out.back().get();
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (!buffer) return;
    Pool& pool = ThePool();
    // Buffers usually go back in the order opposite to the one they were taken in.
    auto rit = std::find_if(pool.out.rbegin(), pool.out.rend(), [buffer](const auto& b) { return b.get() == buffer; });
    if (rit == pool.out.rend()) {
        Debug::LogError("CommandBufferPool: releasing command buffer '" + buffer->name() + "' that the pool did not hand out");
        return;
    }
    auto it = std::prev(rit.base());
    (*it)->Clear();
    (*it)->SetName({});  // keeps the name's storage for the next Get
    pool.free.push_back(std::move(*it));
    pool.out.erase(it);
}

int CommandBufferPool::pooledCount() { return int(ThePool().free.size()); }

} // namespace Zemble
