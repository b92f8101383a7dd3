#include "platform/engine/render/PropertyBlockSnapshots.h"

#include <vector>

namespace Zemble {

namespace {
// Enough for the busiest frame's draws; past it copies are made as before.
constexpr size_t kMaxPooled = 4096;

struct Entry {
    std::shared_ptr<MaterialPropertyBlock> block;
    uint64_t shape = 0;
};

struct Pool {
    std::vector<Entry> entries;
    size_t cursor = 0;
    // The block Next handed out, shared by the Take that records it.
    Entry* pending = nullptr;
};

Pool& ThePool() {
    // Recording happens on the thread that renders; never destroyed, so a draw recorded late
    // at exit still finds it.
    thread_local Pool* pool = new Pool();
    return *pool;
}

// A block only the pool holds, or null when the pool is full.
Entry* NextFree(Pool& pool) {
    while (pool.cursor < pool.entries.size() && pool.entries[pool.cursor].block.use_count() != 1) ++pool.cursor;
    if (pool.cursor == pool.entries.size()) {
        if (pool.entries.size() >= kMaxPooled) return nullptr;
        pool.entries.push_back({std::make_shared<MaterialPropertyBlock>(), 0});
    }
    return &pool.entries[pool.cursor++];
}
} // namespace

std::shared_ptr<const MaterialPropertyBlock> PropertyBlockSnapshots::Take(const MaterialPropertyBlock& values) {
    Pool& pool = ThePool();
    if (pool.pending && pool.pending->block.get() == &values) {
        Entry* entry = pool.pending;
        pool.pending = nullptr;
        return entry->block;
    }
    pool.pending = nullptr;
    Entry* entry = NextFree(pool);
    if (!entry) return std::make_shared<const MaterialPropertyBlock>(values);
    *entry->block = values;  // the tables reuse their entries' storage
    entry->shape = 0;
    return entry->block;
}

PropertyBlockSnapshots::Slot PropertyBlockSnapshots::Next() {
    Pool& pool = ThePool();
    pool.pending = NextFree(pool);
    if (!pool.pending) {
        // Full: a block of the draw's own, copied by Take like any other.
        thread_local MaterialPropertyBlock spare;
        thread_local uint64_t spareShape = 0;
        spare.Clear();
        spareShape = 0;
        return {&spare, &spareShape};
    }
    return {pool.pending->block.get(), &pool.pending->shape};
}

void PropertyBlockSnapshots::Rewind() {
    Pool& pool = ThePool();
    pool.cursor = 0;
    pool.pending = nullptr;
}

size_t PropertyBlockSnapshots::pooledCount() { return ThePool().entries.size(); }

} // namespace Zemble
