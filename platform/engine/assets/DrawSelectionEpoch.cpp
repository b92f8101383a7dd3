/*
 * Defines the shared change counter, which starts at zero.
 */
#include "platform/engine/assets/DrawSelectionEpoch.h"

namespace Zemble {

std::atomic<uint64_t> DrawSelectionEpoch::epoch_{0};

} // namespace Zemble
