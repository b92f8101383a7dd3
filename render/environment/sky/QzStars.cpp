/*
 * Assigns the dome mesh on enable and then follows the main camera, so the camera stays at the
 * dome's centre.
 */
#include "render/environment/sky/QzStars.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshFilter.h"
#include "render/environment/sky/QzProceduralMesh.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzStars)

namespace Vesk::Rendering::Environment {

void QzStars::OnEnable() {
    if (auto* filter = GetComponent<Zemble::MeshFilter>()) filter->sharedMesh = QzProceduralMesh::GetHemisphere();
}

void QzStars::Update() {
    // Only the position is copied, so the stars do not turn with the camera. Without a main camera
    // they stay put.
    if (Zemble::Camera* camera = Zemble::Camera::main()) transform()->SetPosition(camera->transform()->position());
}

} // namespace Vesk::Rendering::Environment
