#include "actors/triggers/ActorTriggerCameraFOV.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"

namespace Takrel {

void ActorTriggerCameraFOV::Fire(Zemble::Transform*, Zemble::Transform*, const Zemble::AnimatorStateInfo&) {
    Zemble::Camera* camera = Zemble::Camera::main();
    mainCamera = Zemble::Ref<Zemble::Camera>(camera);
    if (!camera || !camera->isActiveAndEnabled()) return;
    // The rig lives in the scene layer above; it is found by its registered type.
    const Zemble::ComponentType* type = Zemble::ComponentRegistry::Find("CameraFollow");
    if (!type) return;
    for (Zemble::Transform* t = camera->transform(); t; t = t->parent()) {
        if (Zemble::Component* found = t->gameObject()->GetComponent(*type)) {
            cameraFollow = Zemble::Ref<Zemble::Component>(found);
            return;
        }
    }
}

} // namespace Takrel
