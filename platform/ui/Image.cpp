#include "platform/ui/Image.h"

#include "platform/engine/core/GameObject.h"

namespace Zemble {

ZEMBLE_REGISTER_COMPONENT(Image, ZEMBLE_FIELD(m_Sprite))

} // namespace Zemble
