/*
 * Answers capability questions from a small table with one slot per question; Ask fills a slot on
 * first use and Reset empties them.
 */
#include "render/pipeline/frame/SystemInfos.h"

#include "platform/engine/input/SystemInfo.h"

namespace Vesk::Rendering::SRP {

namespace {
struct Cached {
    bool queried = false;
    bool value = false;
};
// SlotCount sizes the table, so it stays last and new questions go before it.
enum Slot { Instancing, Compute, LoadStore, AsyncCompute, AsyncReadback, SlotCount };
Cached cache[SlotCount];

// The separate queried flag lets a false answer be kept too, instead of being asked again.
template <class F>
bool Ask(Slot slot, F&& query) {
    Cached& c = cache[slot];
    if (!c.queried) {
        c.value = query();
        c.queried = true;
    }
    return c.value;
}
} // namespace

bool SystemInfos::SupportsInstancing() { return Ask(Instancing, [] { return Zemble::SystemInfo::supportsInstancing(); }); }
// Compute support alone is not enough: a device that offers 3 or fewer compute buffer inputs to
// vertex shaders counts as unsupported.
bool SystemInfos::SupportsComputeShaders() {
    return Ask(Compute, [] {
        return Zemble::SystemInfo::supportsComputeShaders() && Zemble::SystemInfo::maxComputeBufferInputsVertex() > 3;
    });
}
bool SystemInfos::UsesLoadStoreActions() { return Ask(LoadStore, [] { return Zemble::SystemInfo::usesLoadStoreActions(); }); }
bool SystemInfos::SupportsAsyncCompute() { return Ask(AsyncCompute, [] { return Zemble::SystemInfo::supportsAsyncCompute(); }); }
bool SystemInfos::SupportsAsyncGPUReadback() {
    return Ask(AsyncReadback, [] { return Zemble::SystemInfo::supportsAsyncGPUReadback(); });
}

void SystemInfos::Reset() {
    for (Cached& c : cache) c = Cached{};
}

} // namespace Vesk::Rendering::SRP
