/*
 * Draws a camera's visible scene in order: opaques, skybox, the optional module draws, the
 * features hooked after opaques, the depth copy and then the transparents. UI cameras go straight
 * to the transparents. When the quality asks for transparents at a lower resolution than the main
 * camera, they are drawn into a small temporary target and blended back. The colour target,
 * pending blit and intermediate depth are shared with the other passes through
 * RenderTarget::Instance, and the drawing relies on the context's culling results being ready.
 */
#include "render/pipeline/passes/DrawPass.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/ISkybox.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/frame/ShaderTagIds.h"

namespace Vesk::Rendering::SRP {

namespace {
void Draw(PipelineContext& context, const Zemble::DrawingSettings& drawing, const Zemble::FilteringSettings& filtering) {
    if (context.renderContext) context.renderContext->DrawRenderers(context.cullingResults, drawing, filtering);
}

// Without a camera the mask is -1, which has all bits set and lets each layer through.
int32_t CullingMask(const PipelineContext& context) { return context.camera.get() ? context.camera->cullingMask : -1; }

// The shader is chosen by a pointer to member, so one helper serves each built-in slot. Missing
// resources or an empty slot give null, which callers pass on as the material.
Zemble::Material* MaterialOf(PipelineContext& context, Zemble::Ref<Zemble::Shader> PipelineResources::BuiltinShaders::*shader) {
    if (!context.builtinResources.get()) return nullptr;
    Zemble::Shader* s = (context.builtinResources->builtinShaders.*shader).get();
    return s ? context.GetOrCreateMaterial(s) : nullptr;
}

// The profiling scope is opened and closed even when no module is installed, which keeps Begin and
// End paired by name and level.
void ModuleDraw(const char* name, const PipelineModules::ContextCall& call, PipelineContext& context) {
    Profilings::Begin(name, ProfilingLevel::Level2);
    if (call) call(context);
    Profilings::End(name, ProfilingLevel::Level2);
}

// Returns a reference to a static tag, so the result stays valid after the call. Types without a
// case of their own draw with Forward.
const Zemble::ShaderTagId& TagOf(DrawingRenderersSettings::ShaderTagType type) {
    switch (type) {
    case DrawingRenderersSettings::ShaderTagType::MapPhongForward: return ShaderTagIds::MapPhongForward;
    case DrawingRenderersSettings::ShaderTagType::RolePhongForward: return ShaderTagIds::RolePhongForward;
    case DrawingRenderersSettings::ShaderTagType::UnlitForward: return ShaderTagIds::UnlitForward;
    default: return ShaderTagIds::Forward;
    }
}
} // namespace

// A null depthMap is accepted; Execute then leaves out the depth copy.
DrawPass::DrawPass(DepthMap* depthMap)
    : forwardTags_{ShaderTagIds::Forward, ShaderTagIds::SRPDefaultUnlit},
      sceneCameraTags_{ShaderTagIds::Outline, ShaderTagIds::Forward, ShaderTagIds::SRPDefaultUnlit},
      depthMap_(depthMap) {
    transparentTexture_.Init("_TransparentTexture");
    transparentDepthTexture_.Init("_TransparentTextureDepth");
}

// The enum values are compared as numbers because they are percentages: transparents at 50 with
// the camera at 100 are downsampled, while equal values are not.
bool DrawPass::UsesDownsampledTransparents(const PipelineContext& context) {
    return context.isMainCamera && context.quality &&
           int32_t(context.quality->mainCameraTransparentResolution) < int32_t(context.quality->mainCameraResolution);
}

// A scaled camera cannot draw straight into its final target, and the downsampled transparents
// need a colour texture to be blended back into, so both request the intermediate one. For the UI
// camera only its own resolution counts.
AttributeFlag DrawPass::GetAttributeFlag(PipelineContext& context) {
    if (!context.quality.get()) return AttributeFlag::None;
    if (context.isMainCamera && (context.quality->mainCameraResolution != RtDimensionSize::Full || UsesDownsampledTransparents(context)))
        return AttributeFlag::Intermediate;
    if (context.isUICamera && context.quality->uiCameraResolution != RtDimensionSize::Full) return AttributeFlag::Intermediate;
    return AttributeFlag::None;
}

void DrawPass::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRender) return;
    // Registered before any drawing and for UI cameras as well, so the target knows this pass
    // whichever branch runs below.
    if (RenderTarget::Instance) RenderTarget::Instance->SetPendingBlit(this);
    if (context.cameraTag != CameraTag::UICamera) {
        DrawOpaques(context);
        DrawSkybox(context);
        const PipelineModules& modules = PipelineModules::Get();
        ModuleDraw("GPUInstances", modules.drawGPUInstances, context);
        ModuleDraw("Clusters", modules.drawClusters, context);
        ModuleDraw("Terrains", modules.drawTerrains, context);
        Features::Instance().Execute(PassEvent::AfterRenderingOpaques, context);
        // Placed after the modules and the opaque features, so that depth they write is in the
        // copy, and before the transparents, which may read it.
        if (context.cameraTag != CameraTag::Loading && depthMap_) depthMap_->CopyDepthAfterOpaques(context);
    }
    DrawTransparents(context);
}

void DrawPass::DrawOpaques(PipelineContext& context) {
    const DrawSetting* draw = context.optimizeSetting ? &context.optimizeSetting->drawSetting : nullptr;
    const int32_t opaqueMask = draw ? int32_t(draw->opaqueRenderingLayerMask) : int32_t(RenderingLayerMask::Default);
    const Zemble::FilteringSettings opaque =
        RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::opaque(), CullingMask(context), opaqueMask);
    // The override list replaces the whole default sequence: the return below also skips the
    // SceneObjShadow and SceneObj draws, and an empty list draws no opaques.
    if (draw && draw->useOverrideDraw && (context.isMainCamera || context.isSceneCamera)) {
        for (const DrawingRenderersSettings& entry : draw->mainCameraDrawRenderers) {
            // One vector is refilled for each entry, so the previous entry's tags are gone and its
            // storage is reused.
            overrideTags_.assign({ShaderTagIds::SRPDefaultUnlit, TagOf(entry.shaderTagType)});
            Zemble::DrawingSettings drawing =
                RenderPipelineUtil::CreateDrawingSettings(context, overrideTags_, Zemble::SortingCriteria::CommonOpaque, false);
            drawing.perObjectData = uint32_t(entry.perObjectData);
            // Light indices are requested on top of the entry's own data only when there are
            // additional lights to index.
            if (context.additionalLightCount > 0) drawing.perObjectData |= uint32_t(Zemble::PerObjectData::LightIndices);
            Draw(context, drawing, opaque);
        }
        return;
    }
    std::vector<Zemble::ShaderTagId>& tags = context.isSceneCamera ? sceneCameraTags_ : forwardTags_;
    Draw(context, RenderPipelineUtil::CreateDrawingSettings(context, tags, Zemble::SortingCriteria::CommonOpaque, true), opaque);

    // These come from the transparent queue but are drawn with the opaques, picked out by their
    // own rendering layer. Sorting follows the transparent order.
    Zemble::DrawingSettings shadows =
        RenderPipelineUtil::CreateDrawingSettings(context, forwardTags_, Zemble::SortingCriteria::CommonTransparent, true);
    shadows.perObjectData = 0;
    Draw(context, shadows,
         RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::transparent(), CullingMask(context),
                                                     int32_t(RenderingLayerMask::SceneObjShadow)));

    // Drawn after the SceneObjShadow renderers, so those are not blended over these objects.
    // Moving this draw up would change the picture.
    Zemble::DrawingSettings sceneObjects = RenderPipelineUtil::CreateDrawingSettings(context, tags, Zemble::SortingCriteria::CommonOpaque, true);
    sceneObjects.perObjectData = 0;
    Draw(context, sceneObjects,
         RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::opaque(), CullingMask(context),
                                                     int32_t(RenderingLayerMask::SceneObj)));
}

// A custom skybox replaces the engine's when the camera clears to a skybox. With other clear flags
// it is drawn for the main camera alone, and cameras without a custom skybox draw none.
void DrawPass::DrawSkybox(PipelineContext& context) {
    ISkybox* custom = Features::Instance().skybox;
    const bool skyboxClear = context.camera.get() && context.camera->clearFlags == Zemble::CameraClearFlags::Skybox;
    if (skyboxClear) {
        if (custom) custom->Draw(context);
        else if (context.renderContext) context.renderContext->DrawSkybox(context.camera.get());
    } else if (custom && context.isMainCamera) {
        custom->Draw(context);
    }
}

// Both resolutions share the same frame of hooks, so features and the generateHiZ module run
// whichever path draws the transparents.
void DrawPass::DrawTransparents(PipelineContext& context) {
    Features::Instance().Execute(PassEvent::BeforeRenderingTransparents, context);
    if (UsesDownsampledTransparents(context)) {
        DrawDownsampledTransparents(context);
    } else {
        // The configurable layer mask applies to this path; the downsampled one uses the Default
        // layer.
        const int32_t mask = context.optimizeSetting ? int32_t(context.optimizeSetting->drawSetting.transparentRenderingLayerMask)
                                                     : int32_t(RenderingLayerMask::Default);
        std::vector<Zemble::ShaderTagId>& tags = context.isSceneCamera || context.isUICamera ? sceneCameraTags_ : forwardTags_;
        Draw(context, RenderPipelineUtil::CreateDrawingSettings(context, tags, Zemble::SortingCriteria::CommonTransparent, true),
             RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::transparent(), CullingMask(context), mask));
    }
    if (auto& f = PipelineModules::Get().generateHiZ) f(context);
    Features::Instance().Execute(PassEvent::AfterRenderingTransparents, context);
}

// Works in three stages: copy the depth down, draw the transparents into the small target, blend
// the result back. Without a render target it returns before drawing. The quality is read without
// a test because UsesDownsampledTransparents has already required it.
void DrawPass::DrawDownsampledTransparents(PipelineContext& context) {
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    Zemble::Material* blend = MaterialOf(context, &PipelineResources::BuiltinShaders::blendBlit);
    Zemble::Material* copyDepth = MaterialOf(context, &PipelineResources::BuiltinShaders::copyDepth);
    const float percent = float(int32_t(context.quality->mainCameraTransparentResolution));
    Zemble::RenderTexture* depth = target->intermediateDepth();

    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("BlitDepthToTransprent");
    // Asks for alpha because the blend back needs to know how much each pixel was covered. A
    // colour format without alpha, such as RGB565, is exchanged for one that has it.
    cmd->GetTemporaryRT(Zemble::PropertyId(transparentTexture_.id), RenderTextures::CreateColorDescriptor(context, percent, true));
    // Follows the intermediate depth's bits and filter mode where there is one, and otherwise uses
    // the camera's depth bits with point filtering.
    cmd->GetTemporaryRT(Zemble::PropertyId(transparentDepthTexture_.id),
                        RenderTextures::CreateDepthDescriptor(context, percent, depth ? depth->depth() : RenderTextures::GetDepthBits(context)),
                        depth ? depth->filterMode() : Zemble::FilterMode::Point);
    if (depth) cmd->Blit(Zemble::RenderTargetIdentifier(depth), transparentDepthTexture_.Identifier(), copyDepth);
    // Run now, and not together with the blend, because the textures must exist before they are
    // bound as the target.
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);

    // Colour starts cleared so that the small texture holds nothing but transparents when it is
    // blended over the scene.
    target->PushRenderTarget(context, transparentTexture_.Identifier(), transparentDepthTexture_.Identifier(), RenderBufferAction::ColorClear(),
                             RenderBufferAction::DepthDontCare());
    Draw(context, RenderPipelineUtil::CreateDrawingSettings(context, forwardTags_, Zemble::SortingCriteria::CommonTransparent, true),
         RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::transparent(), CullingMask(context),
                                                     int32_t(RenderingLayerMask::Default)));
    // Ends the small target before the active colour texture is asked for below, since the blend
    // must read from the small texture and write to the camera's.
    target->FinishCameraTarget(context);

    cmd = Zemble::CommandBufferPool::Get("BlitBackFromTransprent");
    cmd->Blit(transparentTexture_.Identifier(), Zemble::RenderTargetIdentifier(target->GetActiveColorTexture()), blend, 0);
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

// Does not execute the buffer itself. RenderPipelineUtil::FinalBlit receives the context along
// with it, and the buffer returns to the pool straight afterwards, so commands must not be added
// after that call.
void DrawPass::FinalBlit(PipelineContext& context, const Zemble::RenderTargetIdentifier& source) {
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("FinalBlit");
    RenderPipelineUtil::FinalBlit(context, *cmd, source, MaterialOf(context, &PipelineResources::BuiltinShaders::finalBlit));
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace Vesk::Rendering::SRP
