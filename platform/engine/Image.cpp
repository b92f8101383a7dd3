/*
 * Registers Image as a component with its m_Sprite field.
 */
#include "platform/engine/Image.h"

#include "platform/engine/GameObject.h"

namespace Zemble {

ZEMBLE_REGISTER_COMPONENT(Image, ZEMBLE_FIELD(m_Sprite))

} // namespace Zemble
