#pragma once
// Whole-slice fills of one texel value that wait until the memory is next touched: a target
// cleared every frame that nothing reads costs no memory traffic. Each access to the memory
// settles what waits first; when nothing waits that is one atomic load. Settling and adding are
// locked, since the rasteriser's and kernels' workers read textures at once.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Zemble {

class PendingFills {
public:
    struct Fill {
        int mip = 0, slice = 0;
        std::array<uint8_t, 16> texel{};  // the encoded value
    };

    // The newest fill of a mip and slice replaces an older one still waiting.
    void Add(const Fill& fill) {
        std::lock_guard<std::mutex> hold(Lock());
        std::erase_if(fills_, [&](const Fill& f) { return f.mip == fill.mip && f.slice == fill.slice; });
        fills_.push_back(fill);
        waiting_.store(true, std::memory_order_release);
    }
    // Whether any fill waits (the check before settling).
    bool waiting() const { return waiting_.load(std::memory_order_acquire); }
    // Hands each waiting fill, oldest first, to `write`, then forgets them.
    template <class Write>
    void Settle(Write&& write) const {
        std::lock_guard<std::mutex> hold(Lock());
        if (!waiting_.load(std::memory_order_relaxed)) return;
        for (const Fill& fill : fills_) write(fill);
        fills_.clear();
        waiting_.store(false, std::memory_order_release);
    }
    // The memory was made again or freed: what waited is void.
    void Drop() {
        std::lock_guard<std::mutex> hold(Lock());
        fills_.clear();
        waiting_.store(false, std::memory_order_release);
    }

private:
    static std::mutex& Lock();
    mutable std::vector<Fill> fills_;
    mutable std::atomic<bool> waiting_{false};
};

} // namespace Zemble
