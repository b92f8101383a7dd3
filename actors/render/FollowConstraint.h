#pragma once
// Keeps its object at an offset in the target's local axes, turned relative to the target,
// after all per-frame work.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class FollowConstraint : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(FollowConstraint, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Transform> target;
    Zemble::Vector3 offset;
    // Euler degrees relative to the target.
    Zemble::Vector3 rotation;

protected:
    void LateUpdate() override;
};

} // namespace Takrel
