/*
 * Decides from the main camera's position and facing whether a decoration shows, and switches its
 * attachment or the object itself to match. Awake starts it hidden and registers it; the manager
 * then drives RefreshCullStatus, which touches the engine only when the result changes.
 */
#include "scene/CameraCullObj.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Camera.h"
#include "scene/CameraCullObjMgr.h"

ZEMBLE_REGISTER_COMPONENT(CameraCullObj, ZEMBLE_FIELD(cullDistance), ZEMBLE_FIELD(onlyCullDistance))

void CameraCullObj::Awake() {
    attach = dynamic_cast<Zemble::Behaviour*>(gameObject()->GetComponent(kAttachComponent));
    // Hidden until the first refresh decides.
    isCulled = true;
    // Applied directly, since SetIsCulled would return early now that isCulled is already true.
    Apply(true);
    CameraCullObjMgr::Instance().Register(this);
}

void CameraCullObj::OnDestroy() { CameraCullObjMgr::Instance().Unregister(this); }

void CameraCullObj::Apply(bool culled) {
    if (Zemble::Behaviour* live = attach.get()) live->SetEnabled(!culled);
    else gameObject()->SetActive(!culled);
}

void CameraCullObj::SetIsCulled(bool culled) {
    if (culled == isCulled) return;
    isCulled = culled;
    Apply(culled);
}

void CameraCullObj::RefreshCullStatus(bool enabled) {
    Zemble::Camera* camera = Zemble::Camera::main();
    if (!camera) return;
    bool culled = false;
    if (enabled) {
        const Zemble::Vector3 d = camera->transform()->position() - transform()->position();
        const float limit = float(cullDistance);
        // At cullDistance 50 an object exactly 50 away (2500 >= 2500) is culled.
        culled = d.sqrMagnitude() >= limit * limit;
        // d points from the object to the camera, so a positive dot product means the object lies
        // behind.
        if (!culled && !onlyCullDistance) culled = Zemble::Vector3::Dot(d, camera->transform()->forward()) > 0.0f;
    }
    SetIsCulled(culled);
}
