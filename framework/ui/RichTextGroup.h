#pragma once
// Rich-text objects are pooled per process; the pool is emptied when the game restarts.
#include <cstddef>

namespace Takrel {

class RichTextGroup {
public:
    // Empties the rich-text object pool.
    static void ClearPool();
    static std::size_t PooledCount() { return pooled_; }

private:
    static inline std::size_t pooled_ = 0;
};

} // namespace Takrel
