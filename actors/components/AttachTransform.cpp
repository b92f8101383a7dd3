/*
 * Sets the world pose in LateUpdate from the target's, turning the offset by the target's
 * rotation; without a target the object stays put.
 */
#include "actors/components/AttachTransform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::AttachTransform, ZEMBLE_FIELD(target), ZEMBLE_FIELD(offset), ZEMBLE_FIELD(rotation))

namespace Takrel {

void AttachTransform::LateUpdate() {
    if (!target) return;
    const Zemble::Quaternion r = target->rotation();
    transform()->SetPositionAndRotation(target->position() + r * offset, r * Zemble::Quaternion::Euler(rotation));
}

} // namespace Takrel
