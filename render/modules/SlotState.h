#pragma once
// Where a bounds-culling entry stands: free, registered and waiting for the walk, or handed to
// the running job.
#include <cstdint>

namespace Vesk::Rendering::SRP::Modules {

enum class SlotState : int32_t { Free = 0, Using = 1, CullJobing = 2 };

} // namespace Vesk::Rendering::SRP::Modules
