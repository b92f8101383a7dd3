#include "platform/engine/jobs/JobAccess.h"

namespace Zemble {

void JobAccess::Take() {
    for (auto& entry : entries_) entry.safety->AddJobUse(entry.write);
}

void JobAccess::GiveBack() {
    for (auto& entry : entries_) entry.safety->RemoveJobUse(entry.write);
    entries_.clear();
}

} // namespace Zemble
