#include "platform/engine/jobs/JobRecord.h"

#include <algorithm>

#include "platform/engine/jobs/NativeContainerSafety.h"

namespace Zemble {

JobRecord::JobRecord(std::function<void(int begin, int end)> run, int length, int batchSize, bool parallel)
    : run_(std::move(run)),
      length_(length),
      batchSize_(batchSize),
      batchCount_(length == 0 ? 0 : (length - 1) / batchSize + 1),
      parallel_(parallel),
      remainingBatches_(batchCount_) {}

bool JobRecord::DependsOn(const JobRecord& other) const {
    std::vector<const JobRecord*> pending{this};
    std::vector<const JobRecord*> seen;
    while (!pending.empty()) {
        const JobRecord* current = pending.back();
        pending.pop_back();
        for (auto& dependency : current->dependencies) {
            if (dependency.get() == &other) return true;
            if (std::find(seen.begin(), seen.end(), dependency.get()) != seen.end()) continue;
            seen.push_back(dependency.get());
            pending.push_back(dependency.get());
        }
    }
    return false;
}

bool JobRecord::RunBatches() {
    NativeContainerSafety::JobScope scope(parallel_);
    bool ranLast = false;
    for (;;) {
        int batch = nextBatch_.fetch_add(1, std::memory_order_relaxed);
        if (batch >= batchCount_) break;
        int begin = batch * batchSize_;
        int end = static_cast<int>(std::min<long long>(length_, static_cast<long long>(begin) + batchSize_));
        try {
            run_(begin, end);
        } catch (...) {
            bool expected = false;
            if (failed_.compare_exchange_strong(expected, true, std::memory_order_relaxed)) error_ = std::current_exception();
        }
        // acq_rel: whoever runs the last batch sees every other batch's writes (and the error).
        if (remainingBatches_.fetch_sub(1, std::memory_order_acq_rel) == 1) ranLast = true;
    }
    return ranLast;
}

} // namespace Zemble
