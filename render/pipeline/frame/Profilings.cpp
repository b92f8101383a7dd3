/*
 * Runs named profiling samples on one process-wide state: a map of idle samplers by name and a
 * stack of running ones. Beginning a sample takes an idle sampler or makes one and pushes it;
 * ending pops the top and parks it under the given name. Samples must therefore nest, the last
 * begun ended first. The level check sits in the header's Begin and End, so nothing here tests it.
 */
#include "render/pipeline/frame/Profilings.h"

#include "platform/engine/base/Debug.h"

namespace Vesk::Rendering::SRP {

Profilings::Pools& Profilings::State() {
    static Pools* pools = new Pools();  // used by frames until the process ends
    return *pools;
}

void Profilings::BeginSample(const std::string& name) {
    Pools& s = State();
    auto it = s.pools.find(name);
    if (it == s.pools.end()) it = s.pools.emplace(name, Entry{}).first;
    std::unique_ptr<PipelineSampler> sampler;
    if (it->second.idle.empty()) {
        sampler = std::make_unique<PipelineSampler>("Inl_" + name);
    } else {
        sampler = std::move(it->second.idle.back());
        it->second.idle.pop_back();
    }
    sampler->Begin();
    s.active.push_back(std::move(sampler));
}

void Profilings::EndSample(const std::string& name) {
    Pools& s = State();
    // An end with nothing running is ignored, as when the level was raised between Begin and End.
    if (s.active.empty()) return;
    auto it = s.pools.find(name);
    if (it == s.pools.end()) {
        Zemble::Debug::LogError("[ProfilingSamplers] 提供的名字不匹配");
        // The stack is left as it was, so the top sampler runs on until a later end or trim.
        return;
    }
    // The top sampler, whichever name it belongs to, goes to this name's pool.
    std::unique_ptr<PipelineSampler> sampler = std::move(s.active.back());
    s.active.pop_back();
    sampler->End();
    it->second.idle.push_back(std::move(sampler));
}

// depth is the count to keep: with five running and depth 2, the three begun last are ended,
// innermost first.
void Profilings::TrimActive(size_t depth) {
    Pools& s = State();
    while (s.active.size() > depth) {
        std::unique_ptr<PipelineSampler> sampler = std::move(s.active.back());
        s.active.pop_back();
        sampler->End();
        // Its pool is the one named after it, less the "Inl_" prefix.
        std::string name = sampler->name().substr(4);
        s.pools[name].idle.push_back(std::move(sampler));
    }
}

size_t Profilings::PooledCount(std::string_view name) {
    Pools& s = State();
    auto it = s.pools.find(std::string(name));
    return it == s.pools.end() ? 0 : it->second.idle.size();
}

const PipelineSampler* Profilings::ActiveTop() {
    Pools& s = State();
    return s.active.empty() ? nullptr : s.active.back().get();
}

std::vector<std::string> Profilings::ActiveNames() {
    std::vector<std::string> names;
    for (const auto& sampler : State().active) names.push_back(sampler->name());
    return names;
}

void Profilings::Reset() {
    Pools& s = State();
    s.pools.clear();
    // This method does not call End on samplers still running.
    s.active.clear();
    currentLevel_ = ProfilingLevel::None;
}

void LuaMemProflier::Reset() {
    enabled = false;
    openSamples.clear();
    closedSamples.clear();
    finishedStacks.clear();
    sampleCount = 0;
    memoryTotal = 0.0;
    busy = false;
    counterA = 0;
    counterB = 0;
}

} // namespace Vesk::Rendering::SRP
