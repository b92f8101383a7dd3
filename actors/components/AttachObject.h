/*
 * Stores the followed transform together with the base pose that serves as the offset from it; the
 * setters change only this state, and LateUpdate applies it.
 */
#pragma once
// Makes an object follow an attached transform as if it were its child, with placement presets
// per profession.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class AttachObject : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(AttachObject, Zemble::ScriptBehaviour)
public:
    struct PhysiqueConfig {
        int32_t Prof = 0;
        Zemble::Vector3 Position;
        // Euler angles, turned into a quaternion when the preset is applied.
        Zemble::Vector3 Rotation;
        Zemble::Vector3 Scale{1, 1, 1};
    };

    // Serialised.
    std::vector<PhysiqueConfig> physiqueConfig;

    void SetAttached(Zemble::Transform* value) { attached = Zemble::Ref<Zemble::Transform>(value); }
    // The object then stays at the last pose it was given.
    void CleanAttached() { attached = nullptr; }
    // Affects the rotation only; the position offset still turns with the target.
    void SetStopRotate(bool value) { stopRotate = value; }
    void SetTransform(int prof);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Zemble::Ref<Zemble::Transform> attached;
    Zemble::Vector3 baseLocalPosition;
    Zemble::Vector3 baseLocalScale{1, 1, 1};
    Zemble::Quaternion baseLocalRotation = Zemble::Quaternion::identity;
    bool stopRotate = false;
};

} // namespace Takrel
