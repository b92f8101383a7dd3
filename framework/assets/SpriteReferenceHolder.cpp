/*
 * Registers SpriteReferenceHolder as an engine component through the registration macro.
 */
#include "framework/assets/SpriteReferenceHolder.h"

#include "platform/engine/core/GameObject.h"

namespace Takrel {

ZEMBLE_REGISTER_COMPONENT(SpriteReferenceHolder)

} // namespace Takrel
