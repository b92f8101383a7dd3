#include "platform/engine/render/CommandBufferPool.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/base/Debug.h"

namespace Zemble {

namespace {
// Buffers are owned in one list and handed around as plain pointers: the lists of those out
// and those free are walked and reshuffled at every Get and Release.
struct Pool {
    std::vector<std::unique_ptr<CommandBuffer>> owned;
    std::vector<CommandBuffer*> out;
    std::vector<CommandBuffer*> free;
};
Pool& ThePool() {
    static Pool pool;
    return pool;
}
} // namespace

CommandBuffer* CommandBufferPool::Get(std::string_view name) {
    Pool& pool = ThePool();
    CommandBuffer* buffer;
    if (pool.free.empty()) {
        pool.owned.push_back(std::make_unique<CommandBuffer>());
        buffer = pool.owned.back().get();
    } else {
        // Cleared when it came back.
        buffer = pool.free.back();
        pool.free.pop_back();
    }
    buffer->SetName(name);
    pool.out.push_back(buffer);
    return buffer;
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    if (!buffer) return;
    Pool& pool = ThePool();
    // Buffers usually go back in the order opposite to the one they were taken in: most often
    // the last one handed out.
    if (!pool.out.empty() && pool.out.back() == buffer) {
        pool.out.pop_back();
    } else {
        auto rit = std::find(pool.out.rbegin(), pool.out.rend(), buffer);
        if (rit == pool.out.rend()) {
            Debug::LogError("CommandBufferPool: releasing command buffer '" + buffer->name() + "' that the pool did not hand out");
            return;
        }
        pool.out.erase(std::prev(rit.base()));
    }
    buffer->Clear();
    // The name stays until the next Get renames it: a buffer mostly comes back for the same pass.
    pool.free.push_back(buffer);
}

int CommandBufferPool::pooledCount() { return int(ThePool().free.size()); }

} // namespace Zemble
