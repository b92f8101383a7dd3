#include "platform/engine/core/ScriptCallScope.h"

#include "platform/engine/core/ObjectStore.h"

namespace Zemble {

namespace {
int depth = 0;
} // namespace

ScriptCallScope::ScriptCallScope() noexcept { ++depth; }

ScriptCallScope::~ScriptCallScope() {
    if (--depth == 0) ObjectStore::ReleaseKept();
}

int ScriptCallScope::Depth() { return depth; }

} // namespace Zemble
