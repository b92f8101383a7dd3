/*
 * Registers PrefabReferenceHolder as an engine component through the registration macro.
 */
#include "framework/assets/PrefabReferenceHolder.h"

#include "platform/engine/core/GameObject.h"

namespace Takrel {

ZEMBLE_REGISTER_COMPONENT(PrefabReferenceHolder)

} // namespace Takrel
