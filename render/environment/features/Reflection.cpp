/*
 * Renders the scene mirrored about a plane into a texture. Execute gets the mirrored view and
 * oblique projection, culls with them, redirects the output and draws through the base class's
 * DrawObjects. Meanwhile it changes shared state: the camera's culling matrix, the context's
 * culling results, and the view, projection and winding used for drawing. Each is put back at the
 * end, so a new early return after the first change would have to restore them as well.
 */
#include "render/environment/features/Reflection.h"

#include <cstring>
#include <utility>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

namespace {
constexpr int32_t kReflectionLayers = int32_t(RenderingLayerMask::Reflection) | int32_t(RenderingLayerMask::RoleReflection);
}

Reflection::Reflection() { rtHandle.Init("_ReflectTexture"); }

void Reflection::SetReflectionPlane(Zemble::Transform* plane, float offset) {
    reflectionPlane = plane;
    clipPlaneOffset = offset;
}

void Reflection::SetShaderTag(std::string_view tagName) {
    useCustomShaderTag = true;
    shaderTagIdList.clear();
    shaderTagIdList.emplace_back(tagName);
}

Zemble::Matrix4x4 Reflection::CalculateReflectionMatrix(const Zemble::Vector3& n, const Zemble::Vector3& p) {
    // The matrix maps x to x - 2(n·x - n·p)n, which needs a unit normal. For n = (0, 1, 0) and p =
    // (0, 2, 0), k is 4, m(1, 1) is -1 and m(1, 3) is 4, so a point at y = 5 lands at y = -1, as
    // far below the plane as it was above.
    const float k = 2.0f * Zemble::Vector3::Dot(n, p);
    Zemble::Matrix4x4 m = Zemble::Matrix4x4::identity;
    m(0, 0) = 1.0f - 2.0f * n.x * n.x;
    m(0, 1) = -2.0f * n.x * n.y;
    m(0, 2) = -2.0f * n.x * n.z;
    m(0, 3) = k * n.x;
    m(1, 0) = -2.0f * n.x * n.y;
    m(1, 1) = 1.0f - 2.0f * n.y * n.y;
    m(1, 2) = -2.0f * n.y * n.z;
    m(1, 3) = k * n.y;
    m(2, 0) = -2.0f * n.x * n.z;
    m(2, 1) = -2.0f * n.y * n.z;
    m(2, 2) = 1.0f - 2.0f * n.z * n.z;
    m(2, 3) = k * n.z;
    return m;
}

bool Reflection::CalculateReflectionMatrices(const Zemble::Camera& camera, Zemble::Matrix4x4& view, Zemble::Matrix4x4& projection) const {
    const Zemble::Transform* plane = reflectionPlane.get();
    if (!plane) return false;
    const Zemble::Vector3 n = plane->up();
    const Zemble::Vector3 p = plane->position();
    const Zemble::Matrix4x4 worldToCamera = camera.worldToCameraMatrix();
    const Zemble::Matrix4x4 cameraProjection = camera.projectionMatrix();
    // Comparing bits treats 0.0 and -0.0 as different, which costs no more than a fresh
    // computation.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (kept_.valid && same(kept_.normal, n) && same(kept_.point, p) && same(kept_.offset, clipPlaneOffset) &&
        same(kept_.worldToCamera, worldToCamera) && same(kept_.cameraProjection, cameraProjection)) {
        view = kept_.view;
        projection = kept_.projection;
        return true;
    }
    // World points are mirrored first and then taken into the camera's space, so the mirror stands
    // on the right.
    view = worldToCamera * CalculateReflectionMatrix(n, p);
    // Points on the plane satisfy n·x + w = 0. With n = (0, 1, 0), the plane at y = 2 and an
    // offset of 0.07, w is -2.07, so the clip starts at y = 2.07.
    const Zemble::Vector4 worldPlane(n.x, n.y, n.z, -Zemble::Vector3::Dot(n, p) - clipPlaneOffset);
    // A plane transforms by the inverse transpose, unlike a point. The view used is the mirrored
    // one, because the projection is applied after it.
    const Zemble::Vector4 cameraPlane = view.inverse().transpose() * worldPlane;
    projection = camera.CalculateObliqueMatrix(cameraPlane);
    kept_ = {true, n, p, clipPlaneOffset, worldToCamera, cameraProjection, view, projection};
    return true;
}

void Reflection::Execute(PassEvent, PipelineContext& context) {
    Zemble::Camera* camera = context.camera.get();
    RenderTarget* target = RenderTarget::Instance;
    if (!reflectionPlane || !camera || !target) return;
    Zemble::Matrix4x4 view, projection;
    if (!CalculateReflectionMatrices(*camera, view, projection)) return;
    // This has to precede the cull below, so that objects are chosen by what the mirrored view
    // sees and not by the camera's own frustum.
    camera->SetCullingMatrix(projection * view);

    // The camera's results are moved aside because the draws read the context's, which now hold
    // the mirrored cull.
    Zemble::CullingResults kept = std::move(context.cullingResults);
    context.cullingResults = RenderPipelineUtil::Cull(context, useCustomShaderTag);

    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Reflection");
    cmd->SetViewProjectionMatrices(view, projection);
    // The mirror flips the triangles' winding.
    cmd->SetInvertCulling(true);
    Zemble::RenderTargetIdentifier destination;
    if (renderTarget) {
        destination = *renderTarget;
    } else {
        Zemble::RenderTextureDescriptor descriptor = RenderTextures::CreateDescriptor(context, float(int32_t(rtDimensionSize)), false);
        // The mirrored scene needs depth testing of its own, so the temporary texture gets a depth
        // buffer; a renderTarget set from outside is used as it is.
        descriptor.depthBufferBits = 16;
        cmd->GetTemporaryRT(Zemble::PropertyId(rtHandle.id), descriptor);
        destination = rtHandle.Identifier();
    }
    // The buffer runs before the target is pushed, so the temporary texture exists when it is
    // bound and the mirrored matrices are in place for the draws.
    FeatureDrawing::ExecuteAndRelease(context, cmd);

    target->PushRenderTarget(context, destination, RenderBufferAction::ColorDepthClear(), RenderBufferAction::DepthDontCare());
    DrawObjects(context);

    camera->ResetCullingMatrix();
    context.cullingResults = std::move(kept);
    target->FinishCameraTarget(context);

    Zemble::CommandBuffer* restore = Zemble::CommandBufferPool::Get();
    // Only the culling matrix of the camera was replaced, so its view and projection still hold
    // the unmirrored values to go back to.
    restore->SetViewProjectionMatrices(camera->worldToCameraMatrix(), camera->projectionMatrix());
    restore->SetInvertCulling(false);
    FeatureDrawing::ExecuteAndRelease(context, restore);
}

void Reflection::DrawOpaque(PipelineContext& context) {
    Zemble::DrawingSettings drawing =
        RenderPipelineUtil::CreateDrawingSettings(context, shaderTagIdList, Zemble::SortingCriteria::CommonOpaque, true);
    if (useCustomShaderTag) drawing.perObjectData = 0;
    FeatureDrawing::Draw(context, drawing,
                         RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::opaque(), -1, kReflectionLayers));
}

void Reflection::DrawTransparent(PipelineContext& context) {
    if (useCustomShaderTag) return;
    FeatureDrawing::Draw(context,
                         RenderPipelineUtil::CreateDrawingSettings(context, shaderTagIdList, Zemble::SortingCriteria::CommonTransparent, true),
                         RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::transparent(), -1, kReflectionLayers));
}

} // namespace Vesk::Rendering::SRP
