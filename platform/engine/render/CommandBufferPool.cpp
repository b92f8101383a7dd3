#include "platform/engine/render/CommandBufferPool.h"

#include <algorithm>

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

CommandBuffer* CommandBufferPool::Get(std::string name) {
    Pool& pool = ThePool();
    std::unique_ptr<CommandBuffer> buffer;
    if (pool.free.empty()) {
        buffer = std::make_unique<CommandBuffer>();
    } else {
        buffer = std::move(pool.free.back());
        pool.free.pop_back();
    }
    buffer->Clear();
    buffer->SetName(std::move(name));
    pool.out.push_back(std::move(buffer));
    return pool.out.back().get();
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (!buffer) return;
    Pool& pool = ThePool();
    auto it = std::find_if(pool.out.begin(), pool.out.end(), [buffer](const auto& b) { return b.get() == buffer; });
    if (it == pool.out.end()) {
        Debug::LogError("CommandBufferPool: releasing command buffer '" + buffer->name() + "' that the pool did not hand out");
        return;
    }
    (*it)->Clear();
    (*it)->SetName({});
    pool.free.push_back(std::move(*it));
    pool.out.erase(it);
}

int CommandBufferPool::pooledCount() { return int(ThePool().free.size()); }

} // namespace Zemble
