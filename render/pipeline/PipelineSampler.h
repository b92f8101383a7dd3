#pragma once
// A named profiling sampler. The engine stand-in has no profiler samplers yet; this is the
// least form the pipeline pools: a name and how often it was begun and ended. Counts the
// samplers made, so pooling can be seen.
#include <string>

namespace Vesk::Rendering::SRP {

class PipelineSampler {
public:
    explicit PipelineSampler(std::string name);
    const std::string& name() const { return name_; }
    void Begin() { ++begun_; }
    void End() { ++ended_; }
    int begunCount() const { return begun_; }
    int endedCount() const { return ended_; }

    static int CreatedCount() { return created_; }
    static void ResetCreatedCount() { created_ = 0; }

private:
    std::string name_;
    int begun_ = 0;
    int ended_ = 0;
    static inline int created_ = 0;
};

} // namespace Vesk::Rendering::SRP
