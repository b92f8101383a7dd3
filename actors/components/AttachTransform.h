#pragma once
// Makes an object follow a target transform with a fixed offset (in the target's frame) and
// rotation, after all per-frame work.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class AttachTransform : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AttachTransform, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Transform> target;
    Zemble::Vector3 offset;
    Zemble::Vector3 rotation;

protected:
    void LateUpdate() override;
};

} // namespace Takrel
