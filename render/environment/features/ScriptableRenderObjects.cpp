/*
 * Draws the filtered objects in opaque, sky, transparent order, either into the bound targets or,
 * wrapped by DrawToRenderTexture, into a temporary texture. Setup turns the editable names into
 * tags, a texture id and pass indices, and does so again only after isDirty is set. Opaque and
 * transparent draws share DrawRange, whose flag picks queue, sorting and override material.
 */
#include "render/environment/features/ScriptableRenderObjects.h"

#include "platform/engine/render/CommandBufferPool.h"
#include "render/environment/features/FeatureDrawing.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

namespace {
// Hands back a reference, either to the argument or to a static string, so the result may live
// only as long as the name passed in.
const std::string& OrForward(const std::string& name) {
    static const std::string forward = "Forward";
    return name.empty() ? forward : name;
}
} // namespace

void ScriptableRenderObjects::Setup() {
    if (!isDirty) return;
    isDirty = false;
    shaderTagIdList.clear();
    shaderTagIdList.emplace_back(OrForward(overrideOpaquePassName));
    // Equal names give one tag: "Forward" twice lists it once, while "Forward" and "Glass" list
    // both. Either object draw then uses the whole list.
    if (overrideTransparentPassName != overrideOpaquePassName) shaderTagIdList.emplace_back(OrForward(overrideTransparentPassName));
    rtHandle.Init(renderTextureName);
    if (overrideOpaqueMaterial) opaquePassIndex = overrideOpaqueMaterial->FindPass(overrideOpaquePassName);
    if (overrideTransparentMaterial) transparentPassIndex = overrideTransparentMaterial->FindPass(overrideTransparentPassName);
}

void ScriptableRenderObjects::Execute(PassEvent, PipelineContext& context) {
    Setup();
    if (isRenderToRT) DrawToRenderTexture(context);
    else DrawObjects(context);
}

void ScriptableRenderObjects::DrawObjects(PipelineContext& context) {
    DrawOpaque(context);
    if (isDrawkybox) DrawSkybox(context);
    DrawTransparent(context);
}

void ScriptableRenderObjects::DrawRange(PipelineContext& context, bool opaque) {
    const Zemble::FilteringSettings filtering = RenderPipelineUtil::CreateFilteringSettings(
        context, opaque ? Zemble::RenderQueueRange::opaque() : Zemble::RenderQueueRange::transparent(), layer, int32_t(renderingLayerMask));
    Zemble::DrawingSettings drawing = RenderPipelineUtil::CreateDrawingSettings(
        context, shaderTagIdList, opaque ? Zemble::SortingCriteria::CommonOpaque : Zemble::SortingCriteria::CommonTransparent, true);
    if (isOffPerObjectData) drawing.perObjectData = 0;
    // The pass index means something only for the material it was looked up in, so both are set
    // together or not at all.
    if (Zemble::Material* over = opaque ? overrideOpaqueMaterial.get() : overrideTransparentMaterial.get()) {
        drawing.overrideMaterial = over;
        drawing.overrideMaterialPassIndex = opaque ? opaquePassIndex : transparentPassIndex;
    }
    FeatureDrawing::Draw(context, drawing, filtering);
}

void ScriptableRenderObjects::DrawOpaque(PipelineContext& context) { DrawRange(context, true); }
void ScriptableRenderObjects::DrawTransparent(PipelineContext& context) { DrawRange(context, false); }
void ScriptableRenderObjects::DrawSkybox(PipelineContext& context) { FeatureDrawing::DrawSkybox(context); }

void ScriptableRenderObjects::DrawToRenderTexture(PipelineContext& context) {
    RenderTarget* target = RenderTarget::Instance;
    if (!target) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get(cmdName);
    Zemble::RenderTextureDescriptor descriptor = RenderTextures::CreateDescriptor(context, float(int32_t(rtDimensionSize)), false);
    descriptor.colorFormat = RenderTextures::ResolveColorFormat(colorRtForamt, false);
    // The texture gets its own depth, so the objects hide one another but are not tested against
    // the scene's depth.
    descriptor.depthBufferBits = 16;
    cmd->GetTemporaryRT(Zemble::PropertyId(rtHandle.id), descriptor);
    // Run before the push, because the texture must exist before it can be bound.
    FeatureDrawing::ExecuteAndRelease(context, cmd);
    target->PushRenderTarget(context, rtHandle.Identifier(), RenderBufferAction::ColorDepthClear());
    DrawObjects(context);
    target->FinishCameraTarget(context);
}

} // namespace Vesk::Rendering::SRP
