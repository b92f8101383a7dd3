#pragma once
// Keeps a UI element on a transform's world position (shrunk to nothing while the transform's
// object is inactive) and copies a scale from `parent`, or from its parent when that one scales
// by distance.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Transform;
}

class UIAttachName : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIAttachName, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Transform> target;
    Zemble::Ref<Zemble::Transform> parent;

    // The per-frame step (after all updates), also run when enabled.
    void Follow();

protected:
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }
};
