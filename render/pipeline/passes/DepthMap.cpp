/*
 * Produces the camera depth texture in one of two ways, chosen by SelectDrawMode, which has to run
 * before Execute for the choice to count. In PreDraw mode Execute renders the main camera's
 * opaques into the texture up front; in DelayBlit mode the draw pass calls CopyDepthAfterOpaques
 * once the opaques are drawn, and the intermediate depth is copied by blit or compute. The blit
 * and prepass use a temporary texture, while the compute path keeps its own in gpuDepthTexture_
 * between frames. GetDepthMapIdentifier gives readers whichever of the two applies.
 */
#include "render/pipeline/passes/DepthMap.h"

#include <algorithm>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/ComputeKernels.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/ComputeParamNames.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/frame/ShaderTagIds.h"
#include "render/pipeline/frame/SystemInfos.h"

namespace Vesk::Rendering::SRP {

namespace {
// Takes over the command buffer: it goes back to the pool even without a render context, in which
// case its commands are dropped. Callers must not touch cmd afterwards.
void Run(PipelineContext& context, Zemble::CommandBuffer* cmd) {
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

void DrawRenderers(PipelineContext& context, const Zemble::DrawingSettings& drawing, const Zemble::FilteringSettings& filtering) {
    if (context.renderContext) context.renderContext->DrawRenderers(context.cullingResults, drawing, filtering);
}
} // namespace

// The most recently constructed object becomes the one that GetDepthMapIdentifier consults.
DepthMap::DepthMap() : depthOnlyTags_{ShaderTagIds::DepthOnly} {
    depthTexture_.Init("_CameraDepthTexture");
    instance = this;
}

DepthMap::~DepthMap() {
    ReleaseGpuTexture();
    // Cleared only if it still points here, so destroying an older object does not unhook a newer
    // one.
    if (instance == this) instance = nullptr;
}

// The delayed copy reads the intermediate depth, so that option has to request an intermediate
// target along with the depth map. Auto requests nothing itself; it reacts in SelectDrawMode to
// flags already in the context.
AttributeFlag DepthMap::GetAttributeFlag(PipelineContext& context) {
    if (context.isUICamera) return AttributeFlag::None;
    if (context.depthMapOption == DepthMapOption::DelayBlit) return AttributeFlag::Intermediate | AttributeFlag::DepthMap;
    return AttributeFlag::None;
}

void DepthMap::SelectDrawMode(PipelineContext& context) {
    switch (context.depthMapOption) {
    case DepthMapOption::Auto:
        // The expensive flag is tested first, so a camera carrying both flags gets the prepass and
        // not the copy.
        if (HasFlag(context.attributeFlags, AttributeFlag::ExpensivePreDepthMap)) drawMode_ = DrawMode::PreDraw;
        else if (HasFlag(context.attributeFlags, AttributeFlag::DepthMap)) drawMode_ = DrawMode::DelayBlit;
        else drawMode_ = DrawMode::None;
        break;
    case DepthMapOption::PerDraw: drawMode_ = DrawMode::PreDraw; break;
    case DepthMapOption::DelayBlit: drawMode_ = DrawMode::DelayBlit; break;
    }
    // A multisampled depth texture is not copied.
    if (!context.isUICamera && drawMode_ == DrawMode::DelayBlit && MsaaControl::currentSamples > 1) drawMode_ = DrawMode::PreDraw;
}

// Only the main camera in PreDraw mode gets the prepass. The other main and scene camera cases
// reach DrawEarlyZ, which does nothing unless its setting is on.
void DepthMap::Execute(ProcessStep step, PipelineContext& context) {
    if (step == ProcessStep::PipelineDispose) {
        ReleaseGpuTexture();
        return;
    }
    if (step != ProcessStep::CamerRender || !(context.isMainCamera || context.isSceneCamera)) return;
    if (drawMode_ == DrawMode::PreDraw && context.isMainCamera) DrawDepthPrepass(context);
    else DrawEarlyZ(context);
}

void DepthMap::DrawDepthPrepass(PipelineContext& context) {
    const int32_t w = context.camera.get() ? context.camera->pixelWidth() : Cameras::renderWidth;
    const int32_t h = context.camera.get() ? context.camera->pixelHeight() : Cameras::renderHeight;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PerDrawDepthmap");
    // Recorded and run before the target is pushed, because the texture must exist before it can
    // be bound.
    cmd->GetTemporaryRT(Zemble::PropertyId(depthTexture_.id), RenderTextures::CreateDepthDescriptor(context, w, h, 16), Zemble::FilterMode::Point);
    Run(context, cmd);
    RenderTarget* target = RenderTarget::Instance;
    if (target) target->PushRenderTarget(context, depthTexture_.Identifier(), RenderBufferAction::ColorDepthClear());
    auto drawing = RenderPipelineUtil::CreateDrawingSettings(context, depthOnlyTags_, Zemble::SortingCriteria::CommonOpaque, true);
    // The -1 has all bits set and so filters out no layer; the selection comes from the opaque
    // queue and the Default rendering layer.
    auto filtering = RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::opaque(), -1, int32_t(RenderingLayerMask::Default));
    DrawRenderers(context, drawing, filtering);
    if (auto& f = PipelineModules::Get().drawClustersDepthMap) f(context);
    if (target) target->FinishCameraTarget(context);
}

// Pushes no target of its own, so the depth lands in whatever is bound when the step runs. Only
// renderers in the EarlyZ rendering layer take part.
void DepthMap::DrawEarlyZ(PipelineContext& context) {
    if (!context.optimizeSetting || !context.optimizeSetting->useEarlyZ) return;
    auto drawing = RenderPipelineUtil::CreateDrawingSettings(context, depthOnlyTags_, Zemble::SortingCriteria::CommonOpaque, false);
    // A depth-only draw needs no lighting data per object.
    drawing.perObjectData = 0;
    auto filtering = RenderPipelineUtil::CreateFilteringSettings(context, Zemble::RenderQueueRange::opaque(), -1, int32_t(RenderingLayerMask::EarlyZ));
    DrawRenderers(context, drawing, filtering);
}

// Both the device and the GenDepthMap bit must agree. ComputeCopy and GetDepthMapIdentifier rely
// on this same test, so that readers look where the copy was written.
bool DepthMap::UsesComputeCopy(const PipelineContext& context) {
    return SystemInfos::SupportsComputeShaders() && (int32_t(context.gpuDrivenFlag) & int32_t(GPUDrivenFlag::GenDepthMap)) != 0;
}

// Checks the target and its intermediate depth for both copy paths, which then use them without
// testing again.
void DepthMap::CopyDepthAfterOpaques(PipelineContext& context) {
    RenderTarget* target = RenderTarget::Instance;
    if (drawMode_ != DrawMode::DelayBlit || !target || !target->intermediateDepth()) return;
    if (UsesComputeCopy(context)) ComputeCopy(context);
    else BlitCopy(context);
}

void DepthMap::ComputeCopy(PipelineContext& context) {
    Zemble::ComputeShader* cs = context.builtinResources ? context.builtinResources->builtinShaders.copyDepthCS.get() : nullptr;
    if (!cs || !cs->HasKernel("CopyDepth")) return;
    const int32_t w = context.camera.get() ? context.camera->pixelWidth() : Cameras::renderWidth;
    const int32_t h = context.camera.get() ? context.camera->pixelHeight() : Cameras::renderHeight;
    // A persistent texture of another size is dropped and rebuilt below, so cameras of different
    // sizes taking turns cause a new allocation at each change.
    if (gpuDepthTexture_ && (gpuDepthTexture_->width() != w || gpuDepthTexture_->height() != h)) ReleaseGpuTexture();
    if (!gpuDepthTexture_) {
        // The 100 percent size is only a starting point: width and height are replaced by the
        // camera's pixels, which can differ from the render size.
        Zemble::RenderTextureDescriptor d = RenderTextures::CreateFloatDescriptor(context, 100.0f, 16);
        d.width = w;
        d.height = h;
        auto* texture = Zemble::Object::Create<Zemble::RenderTexture>(d);
        texture->SetName("_CameraDepthTexture");
        texture->SetFilterMode(Zemble::FilterMode::Point);
        texture->SetWrapMode(Zemble::TextureWrapMode::Clamp);
        texture->Create();
        gpuDepthTexture_ = Zemble::Ref<Zemble::RenderTexture>(texture);
    }
    const int kernel = cs->FindKernel("CopyDepth");
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("CopyDetphMap(GPUDriven)");
    cmd->SetComputeTextureParam(cs, kernel, Zemble::PropertyId(ComputeParamNames::DestTex), Zemble::RenderTargetIdentifier(gpuDepthTexture_.get()));
    cmd->SetComputeTextureParam(cs, kernel, Zemble::PropertyId(ComputeParamNames::SourceTex),
                                Zemble::RenderTargetIdentifier(RenderTarget::Instance->intermediateDepth()));
    // Rounded up, so that the last partial tiles are copied too; the kernel checks its bounds.
    const int32_t gw = gpuDepthTexture_->width(), gh = gpuDepthTexture_->height();
    // The divisors must equal the kernel's 32 by 16 group size. For 1920 by 1080 this gives 60 by
    // 68 groups; 68 rows of 16 cover 1088 lines, where plain division would give 67 and stop at
    // 1072.
    cmd->DispatchCompute(cs, kernel, (gw + 31) / 32, (gh + 15) / 16, 1);
    Run(context, cmd);
}

// The persistent texture is given up first, since this path writes to the temporary one under the
// global name.
void DepthMap::BlitCopy(PipelineContext& context) {
    ReleaseGpuTexture();
    RenderTarget* target = RenderTarget::Instance;
    const int32_t w = context.camera.get() ? context.camera->pixelWidth() : Cameras::renderWidth;
    const int32_t h = context.camera.get() ? context.camera->pixelHeight() : Cameras::renderHeight;
    Zemble::Shader* shader = context.builtinResources ? context.builtinResources->builtinShaders.copyDepth.get() : nullptr;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("CopyDetphMap");
    cmd->GetTemporaryRT(Zemble::PropertyId(depthTexture_.id), RenderTextures::CreateDepthDescriptor(context, w, h, 16), Zemble::FilterMode::Point);
    cmd->Blit(Zemble::RenderTargetIdentifier(target->intermediateDepth()), depthTexture_.Identifier(),
              shader ? context.GetOrCreateMaterial(shader) : nullptr);
    Run(context, cmd);
    // Returns to the camera's targets with their contents loaded, so that the transparents draw on
    // top of the opaques. Depth is stored afterwards only if a later reader wants the transparents
    // in it.
    target->SetRenderTarget(context, RenderBufferAction::ColorLoadStore(),
                            HasFlag(context.attributeFlags, AttributeFlag::IncludeTransparentDepthMap) ? RenderBufferAction::DepthLoadStore()
                                                                                                       : RenderBufferAction::DepthLoadNoStore());
}

// Until the first compute copy has made the persistent texture, the answer is the global name even
// on the compute path.
Zemble::RenderTargetIdentifier DepthMap::GetDepthMapIdentifier(PipelineContext& context) {
    if (UsesComputeCopy(context) && instance && instance->gpuDepthTexture_) return Zemble::RenderTargetIdentifier(instance->gpuDepthTexture_.get());
    return Zemble::RenderTargetIdentifier("_CameraDepthTexture");
}

void DepthMap::ReleaseGpuTexture() {
    if (gpuDepthTexture_) {
        gpuDepthTexture_->Release();
        Zemble::Object::DestroyImmediate(gpuDepthTexture_.get());
    }
    // The reference is emptied after the destroy so that gpuDepthTexture() cannot hand out a dead
    // object, and so that the next ComputeCopy makes a new one.
    gpuDepthTexture_ = Zemble::Ref<Zemble::RenderTexture>();
}

// Runs once per thread group and copies one 32 by 16 tile, pixel by pixel.
void DepthMap::RegisterCopyDepthKernel() {
    Zemble::ComputeKernels::Register(kCopyDepthShader, "CopyDepth", {32, 16, 1}, [](const Zemble::ComputeKernelContext& k) {
        const Zemble::ComputeTextureView dest = k.Texture(Zemble::PropertyId(ComputeParamNames::DestTex));
        const Zemble::ComputeTextureView source = k.Texture(Zemble::PropertyId(ComputeParamNames::SourceTex));
        // Null when the source is not a render texture; the loop then reads the red channel
        // instead of the depth.
        auto* depth = dynamic_cast<Zemble::RenderTexture*>(&source.texture());
        const int w = std::min(dest.width(), source.width()), h = std::min(dest.height(), source.height());
        for (uint32_t ty = 0; ty < k.threads.y; ++ty) {
            for (uint32_t tx = 0; tx < k.threads.x; ++tx) {
                // Group 1, thread 3 in x is pixel 1 * 32 + 3 = 35.
                const int x = int(k.groupId.x * k.threads.x + tx), y = int(k.groupId.y * k.threads.y + ty);
                // The rounded-up dispatch reaches past the edge: at 1080 lines the last row of
                // groups covers 1072 to 1087, and lines from 1080 on are skipped here.
                if (x >= w || y >= h) continue;
                const float d = depth && depth->hasDepth() ? depth->LoadDepth(x, y) : source.Load(x, y).r;
                dest.Store(x, y, Zemble::Color(d, 0, 0, 0));
            }
        }
    }, true);
}

} // namespace Vesk::Rendering::SRP
