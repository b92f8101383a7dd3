#pragma once
// Turns its object's forward axis toward the target (world up) after all per-frame work.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"

namespace Takrel {

class LookTarget : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(LookTarget, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Transform> target;

protected:
    void LateUpdate() override {
        if (Zemble::Transform* t = target.get()) transform()->LookAt(t->position());
    }
};

} // namespace Takrel
