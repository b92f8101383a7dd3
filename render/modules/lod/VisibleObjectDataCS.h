#pragma once
// The LOD culling kernel's answer for one renderer: its level, negative when culled.
#include <cstdint>

namespace Vesk::Rendering::SRP::LOD {

struct VisibleObjectDataCS {
    int32_t level = 0;
};
static_assert(sizeof(VisibleObjectDataCS) == 4, "the kernel writes 4-byte records");

} // namespace Vesk::Rendering::SRP::LOD
