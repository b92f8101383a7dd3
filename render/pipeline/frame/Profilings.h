#pragma once
// Named, level-gated profiling samples. Samplers are pooled per name, so steady frames make
// none; Begin pushes on the active stack, End returns the top one to the name's pool.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/PipelineSampler.h"

namespace Vesk::Rendering::SRP {

class Profilings {
public:
    static ProfilingLevel currentLevel() { return currentLevel_; }
    static void SetCurrentLevel(ProfilingLevel level) { currentLevel_ = level; }

    static void Begin(const std::string& name, ProfilingLevel level) {
        if (int32_t(currentLevel_) < int32_t(level)) return;
        BeginSample(name);
    }
    static void End(const std::string& name, ProfilingLevel level) {
        if (int32_t(currentLevel_) < int32_t(level)) return;
        EndSample(name);
    }

    static size_t ActiveCount() { return State().active.size(); }
    // Samples begun and not ended beyond depth go back to their pools: a frame that threw
    // leaves the next frame a clean stack.
    static void TrimActive(size_t depth);
    // Idle samplers of a name (0 for a name never begun).
    static size_t PooledCount(std::string_view name);
    static const PipelineSampler* ActiveTop();
    // The active samplers' names, outermost first.
    static std::vector<std::string> ActiveNames();

    // Forgets every pool and the active stack; the level goes back to off.
    static void Reset();

private:
    struct Entry {
        std::vector<std::unique_ptr<PipelineSampler>> idle;
    };
    struct Pools {
        std::unordered_map<std::string, Entry> pools;
        std::vector<std::unique_ptr<PipelineSampler>> active;
    };
    static Pools& State();
    static void BeginSample(const std::string& name);
    static void EndSample(const std::string& name);

    static inline ProfilingLevel currentLevel_ = ProfilingLevel::None;
};

// Lua memory sampling state: initialised here, driven by nothing in this system.
class LuaMemProflier {
public:
    struct LuaMemSample {
        std::string name;
        std::string subName;
        double memory = 0.0;
        int32_t count = 0;
    };

    static inline bool enabled = false;
    static inline std::vector<LuaMemSample> openSamples;
    static inline std::vector<LuaMemSample> closedSamples;
    static inline std::vector<std::vector<LuaMemSample>> finishedStacks;
    static inline int32_t sampleCount = 0;
    static inline double memoryTotal = 0.0;
    static inline bool busy = false;
    static inline int32_t counterA = 0;
    static inline int32_t counterB = 0;

    static void Reset();
};

} // namespace Vesk::Rendering::SRP
