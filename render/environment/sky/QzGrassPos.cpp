/*
 * Refreshes slot 0 with w set to 0; slots 1 to 9 keep their initial zeros.
 */
#include "render/environment/sky/QzGrassPos.h"

#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzGrassPos)

namespace Vesk::Rendering::Environment {

void QzGrassPos::Update() {
    const Zemble::Vector3 p = transform()->position();
    slots_[0] = Zemble::Vector4(p.x, p.y, p.z, 0);
}

} // namespace Vesk::Rendering::Environment
