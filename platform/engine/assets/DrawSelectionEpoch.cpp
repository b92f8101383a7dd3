#include "platform/engine/assets/DrawSelectionEpoch.h"

namespace Zemble {

uint64_t DrawSelectionEpoch::epoch_ = 0;

} // namespace Zemble
