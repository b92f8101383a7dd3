/*
 * Renders shadow casters from a projector's viewpoint into a one-channel texture, then has the
 * receivers drawn, and finally frees the texture. Execute leads, and a single cull feeds both
 * RenderShadowTexture and DrawReceivers. Without a projector that has a material, Execute does
 * nothing. View and projection matrices carry over from one command buffer to the next, so they
 * are switched to the projector for the casters and back to the camera before the receivers.
 */
#include "render/environment/features/ShadowProject.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/CullingParameters.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/FilteringSettings.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderBufferAction.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

using Zemble::Matrix4x4;

ShadowProject::ShadowProject() { rtHandle.Init("_ProjectionShadowTexture"); }

void ShadowProject::SetProjector(Zemble::Projector* value, int layers, Zemble::Material* caster, RtDimensionSize size) {
    Projection::SetProjector(value);
    // The projector's own layer is taken out of the casters: layers 12 (bits 2 and 3) with own
    // layer 3 leaves 4. The unsigned shift keeps bit 31 well defined.
    const int ownLayer = value && value->gameObject() ? value->gameObject()->layer() : 0;
    // A layer outside 0..31 (scripts set any number) has no bit to take away.
    casterLayers = ownLayer >= 0 && ownLayer < 32 ? static_cast<int>(static_cast<unsigned>(layers) & ~(1u << ownLayer)) : layers;
    casterMaterial = caster;
    rtDimensionSize = size;
}

void ShadowProject::Execute(PassEvent, PipelineContext& context) {
    Zemble::Projector* p = projector.get();
    if (!p || !p->material) return;
    SetupCullingParameters();
    Zemble::CullingParameters parameters;
    if (!CullingParametersFor(context, frustumPlanes, parameters)) return;
    // The mask must cover both draws. With ignoreLayers 6 and casterLayers 2, layer 1 is still let
    // through as a caster while layer 2 stays out.
    parameters.cullingMask = ~p->ignoreLayers | casterLayers;
    const Zemble::CullingResults results = context.renderContext->Cull(parameters);
    RenderShadowTexture(context, results);
    DrawReceivers(context, results);
    // Released last, so the texture outlives both the caster and the receiver draw.
    Zemble::CommandBuffer* release = Zemble::CommandBufferPool::Get();
    release->ReleaseTemporaryRT(rtHandle.id);
    context.renderContext->ExecuteCommandBuffer(*release);
    Zemble::CommandBufferPool::Release(release);
}

void ShadowProject::RenderShadowTexture(PipelineContext& context, const Zemble::CullingResults& results) {
    Zemble::Projector& p = *projector;
    // orthographicSize is half the height: size 5 with aspect 2 spans -10 to 10 across and -5 to 5
    // up.
    const float size = p.orthographicSize, aspect = p.aspectRatio;
    const Matrix4x4 P = p.orthographic
                            ? Matrix4x4::Ortho(-size * aspect, size * aspect, -size, size, p.nearClipPlane, p.farClipPlane)
                            : Matrix4x4::Perspective(p.fieldOfView, aspect, p.nearClipPlane, p.farClipPlane);
    Zemble::RenderTextureDescriptor descriptor = RenderTextures::CreateDescriptor(context, float(rtDimensionSize), false);
    descriptor.colorFormat = Zemble::RenderTextureFormat::R8;
    // With no depth buffer, casters are not depth-tested against one another.
    descriptor.depthBufferBits = 0;

    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get();
    // The inverse takes world points into projector space, where forward is +z; the flip turns
    // that into the -z a view matrix expects, so a point 5 units ahead ends at z = -5.
    const Matrix4x4 view = Matrix4x4::Scale(Zemble::Vector3(1, 1, -1)) * ProjectorLocalToWorld(p).inverse();
    cmd->SetViewProjectionMatrices(view, P);
    cmd->GetTemporaryRT(rtHandle.id, descriptor);
    context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);

    RenderTarget* target = RenderTarget::Instance;
    if (target)
        target->PushRenderTarget(context, rtHandle.Identifier(), RenderBufferAction::ColorClear(),
                                 RenderBufferAction::DepthDontCare());

    const auto range = isTransparentQueue ? Zemble::RenderQueueRange::transparent() : Zemble::RenderQueueRange::opaque();
    const int32_t renderingLayers = isTransparentQueue ? int32_t(RenderingLayerMask::UICastShadow) : int32_t(RenderingLayerMask::Default);
    const auto filtering = RenderPipelineUtil::CreateFilteringSettings(context, range, casterLayers, renderingLayers);
    const auto sorting = isTransparentQueue ? Zemble::SortingCriteria::CommonTransparent : Zemble::SortingCriteria::CommonOpaque;
    // With no tags nothing is drawn, but the push and the finish around this block still run as a
    // pair.
    if (!shaderTagIdList.empty()) {
        Zemble::DrawingSettings drawing = RenderPipelineUtil::CreateDrawingSettings(context, shaderTagIdList, sorting, true);
        drawing.perObjectData = 0;
        drawing.overrideMaterial = casterMaterial.get();
        drawing.overrideMaterialPassIndex = 0;
        context.renderContext->DrawRenderers(results, drawing, filtering);
    }

    if (target) target->FinishCameraTarget(context);

    // Puts the camera's matrices back; otherwise the draws that follow would still use the
    // projector's view.
    Zemble::CommandBuffer* restore = Zemble::CommandBufferPool::Get();
    if (context.camera.get()) restore->SetViewProjectionMatrices(context.camera->worldToCameraMatrix(), context.camera->projectionMatrix());
    context.renderContext->ExecuteCommandBuffer(*restore);
    Zemble::CommandBufferPool::Release(restore);
}

} // namespace Vesk::Rendering::SRP
