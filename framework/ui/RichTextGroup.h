#pragma once
// Least form of the process-wide pool of rich-text objects: nothing is pooled yet, so the
// count stays 0; the restart's ClearPool resets it.
#include <cstddef>

namespace Takrel {

class RichTextGroup {
public:
    // Empties the pool (resets the count).
    static void ClearPool();
    static std::size_t PooledCount() { return pooled_; }

private:
    static inline std::size_t pooled_ = 0;
};

} // namespace Takrel
