/*
 * Forwards the outermost scope's release to ObjectStore, keeping that include out of the header.
 */
#include "platform/engine/core/ScriptCallScope.h"

#include "platform/engine/core/ObjectStore.h"

namespace Zemble {

void ScriptCallScope::ReleaseKept() { ObjectStore::ReleaseKept(); }

} // namespace Zemble
