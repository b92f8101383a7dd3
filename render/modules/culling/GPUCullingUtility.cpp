/*
 * Writes the culling inputs of a compute shader into a command buffer, one test at a time. Each
 * setter decides whether its test applies, gathers values from the main camera or the camera being
 * drawn, and records them for the given shader. The Hi-Z test depends on what HizGenerator left in
 * the context: the pyramid and the matrix it was built with. The frustum planes pass through a
 * static array that callers share.
 */
#include "render/modules/culling/GPUCullingUtility.h"

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/modules/culling/CullingShaderID.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/settings/CullingSetting.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Culling {

namespace {

using Zemble::Vector4;

// The camera whose values the uniforms carry: the main camera when asked for and present,
// otherwise the camera being drawn.
Zemble::Camera* MainOrNull(bool main) { return main ? Cameras::GetMainCamera() : nullptr; }

// A null main means the camera being drawn, whose matrix comes from the context.
Zemble::Matrix4x4 ViewProjection(PipelineContext& context, Zemble::Camera* main) {
    return main ? CameraUtility::GetViewProjectionMatrix(*main) : Cameras::GetViewProjectionMatrix(context);
}

// Width and height go in x and y. They follow the same camera choice as ViewProjection, so matrix
// and resolution belong together.
Vector4 RenderSize(Zemble::Camera* main) {
    return main ? Vector4(float(Cameras::mainCameraWidth), float(Cameras::mainCameraHeight), 0, 0)
                : Vector4(float(Cameras::renderWidth), float(Cameras::renderHeight), 0, 0);
}

void Switch(Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader, const Zemble::PropertyId& id, bool on) {
    cmd.SetComputeIntParam(shader, id, on ? 1 : 0);
}

// Without a culling setting, frustum culling stays on, Hi-Z is off and size culling takes the
// defaults of SizeSetting.
bool UseFrustum(const PipelineContext& c) { return c.cullingSetting ? c.cullingSetting->useFrustum : true; }
bool UseHiz(const PipelineContext& c) { return c.cullingSetting && c.cullingSetting->hiz.useHiz; }
SizeSetting Size(const PipelineContext& c) { return c.cullingSetting ? c.cullingSetting->sizeCulling : SizeSetting{}; }

} // namespace

void GPUCullingUtility::SetBackfaceCullingParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader,
                                                 bool main) {
    const bool on = context.isMainCamera || main;
    if (on) {
        // Asking for the main camera when there is none falls back to the camera being drawn. With
        // no camera or transform at all, the world forward vector is used.
        Zemble::Camera* camera = main && Cameras::GetMainCamera() ? Cameras::GetMainCamera() : context.camera.get();
        Zemble::Vector3 forward = camera && camera->transform() ? camera->transform()->forward() : Zemble::Vector3::forward;
        cmd.SetComputeVectorParam(shader, CullingShaderID::CameraDir, Vector4(forward.x, forward.y, forward.z, 0));
    }
    // Written in both cases, so a dispatch does not depend on a switch value recorded for another
    // camera.
    Switch(cmd, shader, CullingShaderID::IsUseBackfaceCulling, on);
}

void GPUCullingUtility::SetFrustumCullingParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader,
                                                bool main) {
    const bool on = UseFrustum(context);
    Zemble::Vector3 min, max;
    // When the test is off, the planes sent below are whatever the last call left in the shared
    // array. The switch tells the kernel to ignore them.
    if (on) {
        if (Zemble::Camera* camera = MainOrNull(main)) {
            CameraUtility::GetFrustumPlanes(*camera, frustumPlanes);
            CameraUtility::GetFrustumBounds(*camera, min, max);
        } else {
            frustumPlanes = Cameras::GetFrustumPlanes(context);
            Cameras::GetFrustumBounds(context, min, max);
        }
    }
    cmd.SetComputeVectorArrayParam(shader, CullingShaderID::FrustumPlanes, std::vector<Vector4>(frustumPlanes.begin(), frustumPlanes.end()));
    cmd.SetComputeVectorParam(shader, CullingShaderID::FrusutmBoundsMinPos, Vector4(min.x, min.y, min.z, 0));
    cmd.SetComputeVectorParam(shader, CullingShaderID::FrusutmBoundsMaxPos, Vector4(max.x, max.y, max.z, 0));
    Switch(cmd, shader, CullingShaderID::IsUseFrustumCulling, on);
}

void GPUCullingUtility::SetHizCullingParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader,
                                            int kernelIndex, bool main) {
    Zemble::RenderTexture* hiz = context.hiZTexture.get();
    // Needs the setting, an existing pyramid and a main-camera view. Other cameras have no pyramid
    // of their own, as HizGenerator builds one for the main camera only.
    const bool on = UseHiz(context) && hiz && (context.isMainCamera || main);
    if (on) {
        // The pyramid holds the depth of the view it was built from, so boxes must be projected
        // with that view's matrix and not with the current one.
        cmd.SetComputeMatrixParam(shader, CullingShaderID::LastCameraVPMatrix, context.hiZViewProjection);
        cmd.SetComputeVectorParam(shader, CullingShaderID::HizResParams,
                                  Vector4(float(hiz->width()), float(hiz->height()), float(hiz->mipmapCount()), 0));
    }
    // Kernels always read the pyramid; before the first one exists they get a stand-in that
    // the off switch keeps them from testing against.
    Zemble::Texture* bound = hiz ? static_cast<Zemble::Texture*>(hiz) : Zemble::Texture2D::whiteTexture();
    cmd.SetComputeTextureParam(shader, kernelIndex, CullingShaderID::HizMipmap, Zemble::RenderTargetIdentifier(bound));
    Switch(cmd, shader, CullingShaderID::IsUseHizCulling, on);
}

bool GPUCullingUtility::SetSizeCullingParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader, bool main,
                                             float screenSize, float nearDistance) {
    const SizeSetting size = Size(context);
    const bool on = size.useSize && (context.isMainCamera || main);
    if (on) {
        Zemble::Camera* camera = MainOrNull(main);
        cmd.SetComputeMatrixParam(shader, CullingShaderID::CameraVPMatrix, ViewProjection(context, camera));
        cmd.SetComputeVectorParam(shader, CullingShaderID::CameraParams, RenderSize(camera));
        // Follows the same camera as the matrix and render size above. Mixing cameras would make
        // the size on screen meaningless.
        const Zemble::Vector3 position = Cameras::GetCameraPosition(camera ? camera : context.camera.get());
        cmd.SetComputeVectorParam(shader, CullingShaderID::CameraPosition, Vector4(position.x, position.y, position.z, 0));
        // The exact comparison works because -1 is a marker passed in, not a computed value. A
        // near distance passed along with it is replaced too.
        if (screenSize == -1.0f) {
            screenSize = size.screenSizeCulling;
            nearDistance = size.cullingNear;
        }
        cmd.SetComputeVectorParam(shader, CullingShaderID::CullingSizeParams, Vector4(screenSize, nearDistance, 0, 0));
    }
    Switch(cmd, shader, CullingShaderID::IsUseSizeCulling, on);
    return on;
}

void GPUCullingUtility::SetCameraParams(PipelineContext& context, Zemble::CommandBuffer& cmd, Zemble::ComputeShader* shader, bool main) {
    // There is no switch property here, so on an early return the shader receives nothing from
    // this call.
    if (!context.isMainCamera && !main) return;
    Zemble::Camera* camera = MainOrNull(main);
    cmd.SetComputeMatrixParam(shader, CullingShaderID::CameraVPMatrix, ViewProjection(context, camera));
    cmd.SetComputeVectorParam(shader, CullingShaderID::CameraParams, RenderSize(camera));
}

} // namespace Vesk::Rendering::SRP::Culling
