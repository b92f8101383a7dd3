#pragma once
// Keeps its object upright: with a parent transform set, the world rotation becomes a turn about
// the vertical axis only, the parent's heading plus offY degrees. Without one it does nothing.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"

namespace Takrel {

class LockRotation : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(LockRotation, Zemble::ScriptBehaviour)
public:
    void SetParentTransform(Zemble::Transform* parent) { parentTransform = parent; }
    void SetOffY(float value) { offY = value; }

    Zemble::Ref<Zemble::Transform> parentTransform;
    float offY = 0.0f;

protected:
    // After the frame's movement, so the parent's heading of this frame is used.
    void LateUpdate() override;
};

} // namespace Takrel
