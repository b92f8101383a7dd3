/*
 * Listens to the render loop while enabled and passes the begin and end of its own object's camera
 * on to the one fog that Start found.
 */
#include "render/environment/sky/VerticalFogAttach.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/RenderLoop.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::VerticalFogAttach)

namespace Vesk::Rendering::Environment {

void VerticalFogAttach::Start() {
    const auto fogs = Zemble::Object::FindObjectsOfType<Takrel::VerticalFog>();
    // Stays empty unless exactly one fog exists, which turns both render hooks into no-ops.
    verticalFog = {};
    if (fogs.size() == 1) {
        verticalFog = fogs.front();
        return;
    }
    // With no fog the loop body never runs, so only duplicates are logged, one error per fog.
    for (Takrel::VerticalFog* fog : fogs)
        Zemble::Debug::LogErrorFormat("Single VerticalFog Expected! Multi In{0}", fog->gameObject()->name());
}

void VerticalFogAttach::OnEnable() {
    beginHandle_ = Zemble::RenderLoop::AddBeginCameraRendering([this](Zemble::RenderContext&, Zemble::Camera* camera) {
        if (camera && camera == GetComponent<Zemble::Camera>() && isActiveAndEnabled()) OnPreRender();
    });
    endHandle_ = Zemble::RenderLoop::AddEndCameraRendering([this](Zemble::RenderContext&, Zemble::Camera* camera) {
        if (camera && camera == GetComponent<Zemble::Camera>()) OnPostRender();
    });
}

void VerticalFogAttach::OnDisable() {
    // Both listeners capture this, so they must not outlive the component.
    Zemble::RenderLoop::RemoveListener(beginHandle_);
    Zemble::RenderLoop::RemoveListener(endHandle_);
    beginHandle_ = endHandle_ = -1;
}

void VerticalFogAttach::OnPreRender() {
    if (verticalFog && verticalFog->enabled()) verticalFog->ApplyGlobalFog();
}

void VerticalFogAttach::OnPostRender() {
    // Does not ask for enabled(), unlike OnPreRender, so a fog switched off during the camera's
    // rendering still gets this call.
    if (verticalFog) verticalFog->OnPostRender();
}

} // namespace Vesk::Rendering::Environment
