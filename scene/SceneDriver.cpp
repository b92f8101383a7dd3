#include "scene/SceneDriver.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/gui/GUIPass.h"
#include "scene/SceneOptimizeMgr.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::SceneDriver, ZEMBLE_FIELD(cameraFieldOfView), ZEMBLE_FIELD(cameraAngleX),
    ZEMBLE_FIELD(cameraAngleY), ZEMBLE_FIELD(cameraDistance))

namespace Takrel {

void SceneDriver::Awake() {
    // The start-up component is known to this layer by its registered type only.
    if (const Zemble::ComponentType* gameRoot = Zemble::ComponentRegistry::Find("GameRoot")) {
        for (auto* go : Zemble::Object::FindObjectsOfType<Zemble::GameObject>(true)) {
            if (go->GetComponent(*gameRoot)) {
                Zemble::Object::Destroy(gameObject());
                return;
            }
        }
    }
    Zemble::GUIPass::EnsureInstalled();
    SceneOptimizeMgr::StaticBatch();
    // The editor-side loader yields no object outside the editor: no rig, no character.
    Zemble::Debug::LogError("SceneDriver: no editor loader for scenes_prefab CameraFollow.prefab");
}

} // namespace Takrel
