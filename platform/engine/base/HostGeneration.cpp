#include "platform/engine/base/HostGeneration.h"

#include <unordered_map>

namespace Zemble {

namespace {
// Only retired addresses are listed: a few singletons, replaced at game stops.
std::unordered_map<const void*, std::uint32_t>& Generations() {
    static auto* generations = new std::unordered_map<const void*, std::uint32_t>();
    return *generations;
}
} // namespace

std::uint32_t HostGeneration::Of(const void* address) {
    const auto& all = Generations();
    if (all.empty()) return 0;
    auto it = all.find(address);
    return it == all.end() ? 0 : it->second;
}

void HostGeneration::Retire(const void* address) { ++Generations()[address]; }

} // namespace Zemble
