/*
 * Keeps track of the frame's cameras, the size each is rendered at, and per-camera values that are
 * costly to derive. SetCameras sorts the frame's cameras by tag, then SetCurrentCamera sets size
 * and position for the camera in the context. The planes, bounds and matrix are computed on first
 * request: the values are stored here, while the flags saying they are valid live in the context.
 * SaveFrame and RestoreFrame set this state aside and bring it back.
 */
#include "render/pipeline/frame/Cameras.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

// Starts the frame from the default size and no cameras. The recorded main and UI sizes and the
// size limits are left as they were.
void Cameras::SetCameras(const std::vector<Zemble::Camera*>& cameras) {
    renderWidth = defaultWidth;
    renderHeight = defaultHeight;
    mainCamera = nullptr;
    uiCamera = nullptr;
    currentCamera = nullptr;
    frameCameras.assign(cameras.begin(), cameras.end());
    int mainCount = 0;
    for (Zemble::Camera* camera : cameras) {
        CameraTag tag = GetCameraTag(camera);
        // With several cameras of one tag the last in the list wins; only a repeated main camera
        // is logged.
        if (tag == CameraTag::UICamera) {
            uiCamera = Zemble::Ref<Zemble::Camera>(camera);
        } else if (tag == CameraTag::MainCamera) {
            mainCamera = Zemble::Ref<Zemble::Camera>(camera);
            ++mainCount;
        }
    }
    if (mainCount > 1) Zemble::Debug::LogError("[Camers] SetCameras, 管线不支持多个MainCamera");
}

// Scales the screen by the percentage, then caps the shorter side at the limit, keeping the aspect
// ratio. For 2000 x 1000 at 50 per cent with limit 250: first 1000 x 500, then 500 x 250. A limit
// below 1 means no cap.
void Cameras::ComputeRenderSize(int32_t pixelWidth, int32_t pixelHeight, int32_t percentage, int32_t limit,
                                int32_t& width, int32_t& height) {
    // A share of the screen, from the quality's resolution kinds (10 to 100 per cent): a stored
    // value beyond them would ask for a texture larger than any device makes (and overflow an
    // int on the way), so it is held to between one per cent and all of the screen.
    percentage = std::clamp(percentage, 1, 100);
    width = int32_t(float(percentage) * 0.01f * float(pixelWidth));
    height = int32_t(float(percentage) * 0.01f * float(pixelHeight));
    if (limit < 1) return;
    // With equal sides the height counts as the longer one.
    const bool widthLonger = width > height;
    const int32_t shorter = widthLonger ? height : width;
    const int32_t longer = widthLonger ? width : height;
    // Past this line the shorter side is above a limit of at least 1, so the division below cannot
    // be by zero.
    if (shorter <= limit) return;
    const int32_t newLonger = int32_t(float(longer) / float(shorter) * float(limit));
    if (widthLonger) {
        width = newLonger;
        height = limit;
    } else {
        width = limit;
        height = newLonger;
    }
}

// The context's camera and its kind flags must be set before this call. Without a camera, the
// sizes and position keep their previous values.
void Cameras::SetCurrentCamera(PipelineContext& context) {
    currentCamera = context.camera.get();
    Zemble::Camera* camera = context.camera.get();
    if (!camera) return;
    int32_t percentage = 100;
    int32_t limit = 0;
    // A scene camera keeps the full size with no limit. Any other camera that is not the UI one
    // takes the main camera's resolution and limit, even if it is not the main camera itself.
    if (context.isUICamera) {
        percentage = context.quality ? int32_t(context.quality->uiCameraResolution) : 100;
        limit = uiCameraSizeLimit;
    } else if (!context.isSceneCamera) {
        percentage = context.quality ? int32_t(context.quality->mainCameraResolution) : 100;
        limit = mainCameraSizeLimit;
    }
    ComputeRenderSize(camera->pixelWidth(), camera->pixelHeight(), percentage, limit, renderWidth, renderHeight);
    currentCameraPosition = GetCameraPosition(camera);
    // Only the main and UI cameras record their size separately; renderWidth and renderHeight
    // change with every camera.
    if (context.isMainCamera) {
        mainCameraWidth = renderWidth;
        mainCameraHeight = renderHeight;
    } else if (context.isUICamera) {
        uiCameraWidth = renderWidth;
        uiCameraHeight = renderHeight;
    }
}

// A null camera, one without a game object and an unknown tag all count as Untagged. The
// comparison is exact and case-sensitive.
CameraTag Cameras::GetCameraTag(const Zemble::Camera* camera) {
    if (!camera || !camera->gameObject()) return CameraTag::Untagged;
    const std::string& tag = camera->gameObject()->tag();
    if (tag == "MainCamera") return CameraTag::MainCamera;
    if (tag == "UICamera") return CameraTag::UICamera;
    if (tag == "Loading") return CameraTag::Loading;
    if (tag == "CGCamera") return CameraTag::CGCamera;
    return CameraTag::Untagged;
}

Zemble::Camera* Cameras::GetMainCamera() {
    // Falls back to the engine's main camera when this frame had none, or when the one it had has
    // been destroyed.
    if (mainCamera) return mainCamera.get();
    return Zemble::Camera::main();
}

Zemble::Camera* Cameras::GetUICamera() {
    if (uiCamera) return uiCamera.get();
    return FindCameraByTag(CameraTag::UICamera);
}

// Returns the first match among all the engine's cameras, which need not be part of this frame.
Zemble::Camera* Cameras::FindCameraByTag(CameraTag tag) {
    for (Zemble::Camera* camera : Zemble::Camera::GetAllCameras()) {
        if (GetCameraTag(camera) == tag) return camera;
    }
    return nullptr;
}

// The flag must be cleared whenever the context moves to another camera, or the previous camera's
// planes are returned. With no camera, the last stored planes come back and the flag stays unset.
const std::array<Zemble::Vector4, 6>& Cameras::GetFrustumPlanes(PipelineContext& context) {
    if (!HasFlag(context.calculatedFlags, CameraCalcedFlag::FrustumPlanes) && context.camera.get()) {
        CameraUtility::GetFrustumPlanes(*context.camera.get(), frustumPlanes);
        context.calculatedFlags = context.calculatedFlags | CameraCalcedFlag::FrustumPlanes;
    }
    return frustumPlanes;
}

void Cameras::CopyFrustumPlanes(PipelineContext& context, std::span<Zemble::Vector4> planes) {
    const auto& cached = GetFrustumPlanes(context);
    const size_t n = planes.size() < 6 ? planes.size() : 6;
    for (size_t i = 0; i < n; ++i) planes[i] = cached[i];
}

void Cameras::GetFrustumBounds(PipelineContext& context, Zemble::Vector3& min, Zemble::Vector3& max) {
    if (!HasFlag(context.calculatedFlags, CameraCalcedFlag::FrustumBounds) && context.camera.get()) {
        CameraUtility::GetFrustumBounds(*context.camera.get(), frustumBoundsMin, frustumBoundsMax);
        context.calculatedFlags = context.calculatedFlags | CameraCalcedFlag::FrustumBounds;
    }
    min = frustumBoundsMin;
    max = frustumBoundsMax;
}

const Zemble::Matrix4x4& Cameras::GetViewProjectionMatrix(PipelineContext& context) {
    if (!HasFlag(context.calculatedFlags, CameraCalcedFlag::GPUVpMatrix) && context.camera.get()) {
        viewProjection = CameraUtility::GetViewProjectionMatrix(*context.camera.get());
        context.calculatedFlags = context.calculatedFlags | CameraCalcedFlag::GPUVpMatrix;
    }
    return viewProjection;
}

Zemble::Vector3 Cameras::GetCameraPosition(const Zemble::Camera* camera) {
    if (!camera || !camera->transform()) return Zemble::Vector3();
    return camera->transform()->position();
}

// Leaves out the recorded main and UI sizes and the limits. The context's calculated flags are not
// saved either, and they must match the planes, bounds and matrix brought back later.
void Cameras::SaveFrame(FrameState& s) {
    s.mainCamera = mainCamera;
    s.uiCamera = uiCamera;
    s.currentCamera = currentCamera;
    s.renderWidth = renderWidth;
    s.renderHeight = renderHeight;
    s.currentCameraPosition = currentCameraPosition;
    s.frameCameras.assign(frameCameras.begin(), frameCameras.end());
    s.frustumPlanes = frustumPlanes;
    s.frustumBoundsMin = frustumBoundsMin;
    s.frustumBoundsMax = frustumBoundsMax;
    s.viewProjection = viewProjection;
}

void Cameras::RestoreFrame(FrameState& s) {
    mainCamera = s.mainCamera;
    uiCamera = s.uiCamera;
    currentCamera = s.currentCamera;
    renderWidth = s.renderWidth;
    renderHeight = s.renderHeight;
    currentCameraPosition = s.currentCameraPosition;
    // Swapping avoids a copy but uses up the saved state: s is left with the list that was current
    // until now, so it cannot be restored a second time.
    frameCameras.swap(s.frameCameras);
    frustumPlanes = s.frustumPlanes;
    frustumBoundsMin = s.frustumBoundsMin;
    frustumBoundsMax = s.frustumBoundsMax;
    viewProjection = s.viewProjection;
}

// Goes further than SetCameras: the recorded sizes, the limits and the stored camera values are
// cleared too. The context's flags are not touched here.
void Cameras::Reset() {
    mainCamera = nullptr;
    uiCamera = nullptr;
    currentCamera = nullptr;
    renderWidth = defaultWidth;
    renderHeight = defaultHeight;
    mainCameraWidth = uiCameraWidth = defaultWidth;
    mainCameraHeight = uiCameraHeight = defaultHeight;
    mainCameraSizeLimit = uiCameraSizeLimit = 0;
    currentCameraPosition = Zemble::Vector3();
    frameCameras.clear();
    frustumPlanes = {};
    frustumBoundsMin = frustumBoundsMax = Zemble::Vector3();
    viewProjection = Zemble::Matrix4x4::identity;
}

} // namespace Vesk::Rendering::SRP
