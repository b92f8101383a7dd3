#pragma once
// A named profiling sampler of the pipeline, pooled by Profilings: the engine's profiler
// sampler under it records each Begin/End in the engine's frame samples (what the profiling
// tools read), and the counts here show how often it was used. Counts the samplers made, so
// pooling can be seen.
#include <string>

#include "platform/engine/render/ProfilerSampler.h"

namespace Vesk::Rendering::SRP {

class PipelineSampler {
public:
    explicit PipelineSampler(std::string name);
    const std::string& name() const { return sampler_.name(); }
    void Begin() {
        ++begun_;
        sampler_.Begin();
    }
    void End() {
        ++ended_;
        sampler_.End();
    }
    int begunCount() const { return begun_; }
    int endedCount() const { return ended_; }

    static int CreatedCount() { return created_; }
    static void ResetCreatedCount() { created_ = 0; }

private:
    Zemble::ProfilerSampler sampler_;
    int begun_ = 0;
    int ended_ = 0;
    static inline int created_ = 0;
};

} // namespace Vesk::Rendering::SRP
