#include "render/materials/CullingCamera.h"

#include "render/materials/CullingManager.h"
#include "framework/core/GeometryUtilityHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/RenderLoop.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CullingCamera)

namespace Takrel {

void CullingCamera::Awake() { cullCamera_ = GetComponent<Zemble::Camera>(); }

void CullingCamera::OnEnable() {
    // The pipeline begins a camera before it culls and ends it after it has drawn.
    beginHandle_ = Zemble::RenderLoop::AddBeginCameraRendering([this](Zemble::RenderContext&, Zemble::Camera* camera) {
        if (camera && camera == cullCamera_.get()) BeforeCull();
    });
    endHandle_ = Zemble::RenderLoop::AddEndCameraRendering([this](Zemble::RenderContext&, Zemble::Camera* camera) {
        if (camera && camera == cullCamera_.get()) AfterRender();
    });
}

void CullingCamera::OnDisable() {
    Zemble::RenderLoop::RemoveListener(beginHandle_);
    Zemble::RenderLoop::RemoveListener(endHandle_);
    beginHandle_ = endHandle_ = -1;
    // Switched off inside its camera's rendering: nothing is left hidden.
    if (hiding_) AfterRender();
}

void CullingCamera::BeforeCull() {
    GeometryUtilityHelper::ExtractPlanes(planes_, cullCamera_.get());
    CullingManager::Instance().CullingRenderers(planes_.data());
    hiding_ = true;
}

void CullingCamera::AfterRender() {
    hiding_ = false;
    CullingManager::Instance().RestoreRenderers();
}

} // namespace Takrel
