/*
 * Recomputes this object's world pose from the target in LateUpdate, so no error builds up, and
 * leaves the pose alone while there is no target.
 */
#include "actors/render/FollowConstraint.h"

#include "platform/engine/math/Quaternion.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::FollowConstraint, ZEMBLE_FIELD(target), ZEMBLE_FIELD(offset), ZEMBLE_FIELD(rotation))

namespace Takrel {

void FollowConstraint::LateUpdate() {
    Zemble::Transform* t = target.get();
    if (!t) return;
    const Zemble::Quaternion turn = t->rotation();
    // The offset is turned but not scaled, so a target of scale 2 does not double the distance.
    transform()->SetPositionAndRotation(t->position() + turn * offset, turn * Zemble::Quaternion::Euler(rotation));
}

} // namespace Takrel
