/*
 * Passes the whole distance array on to the scene optimisation at Start and after each accepted
 * SetDistance.
 */
#include "scene/CameraCullingDistance.h"

#include "platform/engine/render/Camera.h"
#include "scene/SceneOptimizeMgr.h"

ZEMBLE_REGISTER_COMPONENT(CameraCullingDistance, ZEMBLE_FIELD(cullDistances))

void CameraCullingDistance::Start() {
    camera = GetComponent<Zemble::Camera>();
    UpdateDistances();
}

// Scripts that write cullDistances directly must call this for the change to reach the scene.
void CameraCullingDistance::UpdateDistances() {
    SceneOptimizeMgr::SetCullDistances(cullDistances);
}

void CameraCullingDistance::SetDistance(int32_t index, float distance) {
    if (index < 0 || distance < 0.0f) return;
    if (size_t(index) >= cullDistances.size()) return;
    cullDistances[size_t(index)] = distance;
    UpdateDistances();
}
