/*
 * Gives each frame a small camera offset and draws per-object motion into an RG-half texture.
 * Execute picks the next jitter, builds the jittered view-projection, publishes last frame's
 * values beside the new jitter, draws, and only then stores the new values as history. That order
 * matters: storing earlier would make the previous and current matrices the same.
 */
#include "render/pipeline/passes/post/MotionVectors.h"

#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/frame/ShaderTagIds.h"
#include "render/pipeline/passes/post/PostUtility.h"

namespace Vesk::Rendering::SRP {

MotionVectors::MotionVectors() : motionVectorTags_{ShaderTagIds::MotionVectors, ShaderTagIds::SRPDefaultUnlit} {
    motionVectorTexture_.Init("_CameraMotionVectorsTexture");
}

// Mirrors the digits of index in the given base behind the point. Index 6 in base 2 is 110, which
// gives 0 * 0.5 + 1 * 0.25 + 1 * 0.125 = 0.375. Index 0 skips the loop and gives 0.
float MotionVectors::Halton(int32_t index, int32_t base) {
    float result = 0.0f, fraction = 1.0f / float(base);
    while (index > 0) {
        result += float(index % base) * fraction;
        index /= base;
        fraction /= float(base);
    }
    return result;
}

Zemble::Matrix4x4 MotionVectors::GetJitteredProjection(const Zemble::Camera& camera, const Zemble::Vector2& jitter) {
    const float pixelWidth = float(camera.pixelWidth()), pixelHeight = float(camera.pixelHeight());
    if (camera.orthographic) {
        const float v = camera.orthographicSize, h = v * camera.aspect;
        // One pixel spans h / (pixelWidth / 2) world units. With h = 9.6 and 1920 pixels that is
        // 0.01, so a jitter of 0.5 slides the whole window by 0.005.
        const float ox = jitter.x * h / (pixelWidth / 2.0f), oy = jitter.y * v / (pixelHeight / 2.0f);
        return Zemble::Matrix4x4::Ortho(ox - h, ox + h, oy - v, oy + v, camera.nearClipPlane, camera.farClipPlane);
    }
    const float v = std::tan(camera.fieldOfView * 0.5f * 3.14159265358979f / 180.0f) * camera.nearClipPlane;
    const float h = v * camera.aspect;
    Zemble::Matrix4x4 projection = camera.projectionMatrix();
    // The offset goes in the column that view depth multiplies, so the perspective divide turns it
    // into the same shift at every depth.
    projection.m02 += (jitter.x * h / (pixelWidth / 2.0f)) / h;
    projection.m12 += (jitter.y * v / (pixelHeight / 2.0f)) / v;
    return projection;
}

void MotionVectors::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender || drawMode != DrawMode::On || !context.camera.get()) return;
    if (!context.isMainCamera && !context.isSceneCamera) return;
    if (!RenderTextures::SupportsRenderTextureFormat(Zemble::RenderTextureFormat::RGHalf)) return;

    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("DrawMotionVectorsMap");
    Zemble::RenderTextureDescriptor descriptor = RenderTextures::CreateColorDescriptor(context, Cameras::renderWidth, Cameras::renderHeight, false);
    descriptor.colorFormat = Zemble::RenderTextureFormat::RGHalf;
    cmd->GetTemporaryRT(motionVectorTexture_.id, descriptor, Zemble::FilterMode::Point);

    // The + 1 keeps the index in 1 to 8, as index 0 would give the corner (-0.5, -0.5). The first
    // sample is (0.5 - 0.5, 0.333 - 0.5) = (0, -0.167).
    jitter_ = Zemble::Vector2(Halton(sampleIndex_ + 1, 2) - 0.5f, Halton(sampleIndex_ + 1, 3) - 0.5f);
    sampleIndex_ = (sampleIndex_ + 1) % kSampleCount;
    const Zemble::Matrix4x4 viewProjection = GetJitteredProjection(*context.camera.get(), jitter_) * context.camera->worldToCameraMatrix();

    // Still the identity matrix on the first draw, as no history exists yet.
    cmd->SetGlobalMatrix(Zemble::PropertyId("_PreviousViewProjectionMatrix"), previousViewProjection_);
    cmd->SetGlobalVector(Zemble::PropertyId("_PreviousJitter"), Zemble::Vector4(previousJitter_.x, previousJitter_.y, 0, 0));
    cmd->SetGlobalVector(Zemble::PropertyId("_Jitter"), Zemble::Vector4(jitter_.x, jitter_.y, 0, 0));
    PostUtility::ExecuteAndRelease(context, cmd);

    if (RenderTarget* target = RenderTarget::Instance) {
        target->PushRenderTarget(context, motionVectorTexture_.Identifier(), RenderBufferAction::ColorDepthClear());
        Zemble::DrawingSettings drawing =
            RenderPipelineUtil::CreateDrawingSettings(context, motionVectorTags_, Zemble::SortingCriteria::CommonOpaque, true);
        drawing.perObjectData |= uint32_t(Zemble::PerObjectData::MotionVectors);
        const Zemble::FilteringSettings filtering =
            RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::opaque(), -1, int32_t(RenderingLayerMask::Default));
        if (context.renderContext) context.renderContext->DrawRenderers(context.cullingResults, drawing, filtering);
        target->FinishCameraTarget(context);
        // Expanded tags grow the list; keep the two named ones for the next frame.
        motionVectorTags_.assign({ShaderTagIds::MotionVectors, ShaderTagIds::SRPDefaultUnlit});
    }
    // Outside the target test, so the history keeps step with the published jitter even when there
    // is no target to draw to.
    previousViewProjection_ = viewProjection;
    previousJitter_ = jitter_;
}

} // namespace Vesk::Rendering::SRP
