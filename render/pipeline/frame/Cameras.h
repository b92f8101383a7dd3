#pragma once
// The cameras of the current frame: the main and UI cameras, the camera being drawn with its
// render size after the resolution settings, and a per-camera cache of derived values that
// many modules ask for while one camera is drawn (each computed at most once per camera).
#include <array>
#include <span>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/Camera.h"
#include "render/pipeline/settings/CameraTag.h"

namespace Vesk::Rendering::SRP {

class PipelineContext;

class Cameras {
public:
    static constexpr int32_t defaultWidth = 1334;
    static constexpr int32_t defaultHeight = 768;

    static inline Zemble::Ref<Zemble::Camera> mainCamera;
    static inline Zemble::Ref<Zemble::Camera> uiCamera;
    static inline Zemble::Ref<Zemble::Camera> currentCamera;
    static inline int32_t renderWidth = defaultWidth;
    static inline int32_t renderHeight = defaultHeight;
    static inline int32_t mainCameraWidth = defaultWidth;
    static inline int32_t mainCameraHeight = defaultHeight;
    static inline int32_t uiCameraWidth = defaultWidth;
    static inline int32_t uiCameraHeight = defaultHeight;
    // Shorter-side limits in pixels, 0 = none.
    static inline int32_t mainCameraSizeLimit = 0;
    static inline int32_t uiCameraSizeLimit = 0;
    static inline Zemble::Vector3 currentCameraPosition;
    static inline std::vector<Zemble::Ref<Zemble::Camera>> frameCameras;
    static inline std::array<Zemble::Vector4, 6> frustumPlanes{};
    static inline Zemble::Vector3 frustumBoundsMin;
    static inline Zemble::Vector3 frustumBoundsMax;
    static inline Zemble::Matrix4x4 viewProjection = Zemble::Matrix4x4::identity;

    static void SetCameras(const std::vector<Zemble::Camera*>& cameras);
    static void SetCurrentCamera(PipelineContext& context);
    static CameraTag GetCameraTag(const Zemble::Camera* camera);
    static Zemble::Camera* GetMainCamera();
    static Zemble::Camera* GetUICamera();
    static Zemble::Camera* FindCameraByTag(CameraTag tag);
    static int32_t GetCameraCount() { return int32_t(frameCameras.size()); }

    // Shared storage, overwritten by the next camera: do not keep.
    static const std::array<Zemble::Vector4, 6>& GetFrustumPlanes(PipelineContext& context);
    // Into the first n entries; n at most 6.
    static void CopyFrustumPlanes(PipelineContext& context, std::span<Zemble::Vector4> planes);
    static void GetFrustumBounds(PipelineContext& context, Zemble::Vector3& min, Zemble::Vector3& max);
    static const Zemble::Matrix4x4& GetViewProjectionMatrix(PipelineContext& context);
    static const Zemble::Vector3& GetCurrentCameraPosition() { return currentCameraPosition; }
    static Zemble::Vector3 GetCameraPosition(const Zemble::Camera* camera);

    // Render size of a pixel size at a percentage with a shorter-side limit (0: none).
    static void ComputeRenderSize(int32_t pixelWidth, int32_t pixelHeight, int32_t percentage, int32_t limit,
                                  int32_t& width, int32_t& height);

    // Everything a frame sets, so a camera rendered by hand inside a frame can give it back.
    struct FrameState {
        Zemble::Ref<Zemble::Camera> mainCamera, uiCamera;
        Zemble::Ref<Zemble::Camera> currentCamera;
        int32_t renderWidth = defaultWidth, renderHeight = defaultHeight;
        Zemble::Vector3 currentCameraPosition;
        std::vector<Zemble::Ref<Zemble::Camera>> frameCameras;
        std::array<Zemble::Vector4, 6> frustumPlanes{};
        Zemble::Vector3 frustumBoundsMin, frustumBoundsMax;
        Zemble::Matrix4x4 viewProjection = Zemble::Matrix4x4::identity;
    };
    static void SaveFrame(FrameState& state);
    static void RestoreFrame(FrameState& state);

    // Everything back to the start values (tests, restart); the limits too.
    static void Reset();
};

} // namespace Vesk::Rendering::SRP
