/*
 * With a parent set, each late update discards tilt and keeps a heading: a parent at 90 degrees
 * with offY 30 gives 120.
 */
#include "actors/components/LockRotation.h"

#include "platform/engine/math/Quaternion.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::LockRotation, ZEMBLE_FIELD(parentTransform), ZEMBLE_FIELD(offY))

namespace Takrel {

void LockRotation::LateUpdate() {
    Zemble::Transform* parent = parentTransform.get();
    if (!parent) return;
    transform()->SetRotation(Zemble::Quaternion::Euler(0.0f, parent->eulerAngles().y + offY, 0.0f));
}

} // namespace Takrel
