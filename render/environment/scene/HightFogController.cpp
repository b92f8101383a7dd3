/*
 * Compares the main camera's height with the threshold each frame and passes the matching rate to
 * the fog component on the same object, which is looked up at enable.
 */
#include "render/environment/scene/HightFogController.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::HightFogController, ZEMBLE_FIELD(height), ZEMBLE_FIELD(fogRate))

namespace Vesk::Rendering {

void HightFogController::OnEnable() { hightFogCom_ = GetComponent<HightFogCom>(); }

void HightFogController::OnDisable() { hightFogCom_ = nullptr; }

void HightFogController::Update() {
    HightFogCom* fog = hightFogCom_.get();
    Zemble::Camera* camera = Zemble::Camera::main();
    if (!fog || !camera) return;
    // A camera exactly at the height counts as below: with height 10, y = 10 gives fogRate and y =
    // 10.1 the material's rate.
    if (camera->transform()->position().y <= height) fog->SetFogRate(fogRate);
    else fog->ResetFogRate();
}

} // namespace Vesk::Rendering
