/*
 * Registers both components with the engine, naming PoolStrategy's three settings as fields;
 * NestedPrefab has none.
 */
#include "framework/assets/PoolStrategy.h"

#include "platform/engine/core/GameObject.h"

namespace Takrel {

ZEMBLE_REGISTER_COMPONENT(PoolStrategy, ZEMBLE_FIELD(prefabReleaseAfterFree), ZEMBLE_FIELD(instanceReleaseAfterFree),
                          ZEMBLE_FIELD(instancePoolCount))

ZEMBLE_REGISTER_COMPONENT(NestedPrefab)

} // namespace Takrel
