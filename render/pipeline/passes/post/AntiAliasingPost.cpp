/*
 * Applies the selected anti-aliasing method to the current camera's colour. IsActive stores the
 * settings, then Execute prepares the material and dispatches to one method. For an ordinary
 * camera the method reads the active colour and writes to a newly pushed colour target. For a UI
 * camera, FXAA and SMAA write to a temporary instead, between a Prefilter that saves the input and
 * a Postfilter that produces the final colour. TAA also keeps two history textures across frames,
 * which are released on pipeline disposal or destruction.
 */
#include "render/pipeline/passes/post/AntiAliasingPost.h"

#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/frame/RenderingUtils.h"
#include "render/pipeline/passes/post/AntiAliasingConstantBuffer.h"
#include "render/pipeline/passes/post/PostUtility.h"

namespace Vesk::Rendering::SRP {

using Zemble::RenderBufferLoadAction;
using Zemble::RenderBufferStoreAction;
using Zemble::RenderTargetIdentifier;
using CB = AntiAliasingConstantBuffer;

namespace {
int Pass(AntiAliasingPass pass) { return int(pass); }

Zemble::RenderTextureDescriptor FullColor(const PipelineContext& context) {
    return RenderTextures::CreateColorDescriptor(context, Cameras::renderWidth, Cameras::renderHeight, false);
}

Zemble::RenderTexture* ActiveColor() { return RenderTarget::Instance ? RenderTarget::Instance->GetActiveColorTexture() : nullptr; }

// Pushing changes which texture is active, so callers must fetch their source first. The new
// target's old contents are not loaded, so the pass that follows has to fill it.
Zemble::RenderTexture* SwitchColor(PipelineContext& context) {
    return RenderTarget::Instance ? RenderTarget::Instance->PushIntermediateColorTarget(context, RenderBufferAction::ColorDontLoad()) : nullptr;
}

// Run after a command buffer that has bound other targets, so that later drawing goes to the
// camera's target again.
void Rebind(PipelineContext& context) {
    if (RenderTarget::Instance) RenderTarget::Instance->SetRenderTarget(context);
}
} // namespace

AntiAliasingPost::AntiAliasingPost(Zemble::VolumeStack& stack) : antiAliasing_(stack) { CB::Resolve(); }

AntiAliasingPost::~AntiAliasingPost() { ReleaseHistory(); }

// A texture the engine has already destroyed yields null and is not released. Clearing each handle
// makes a second call harmless, as when the destructor follows a pipeline disposal.
void AntiAliasingPost::ReleaseHistory() {
    for (Zemble::Ref<Zemble::RenderTexture>& t : historyTextures_) {
        if (Zemble::RenderTexture* live = t.get()) Zemble::RenderTexture::ReleaseTemporary(live);
        t = nullptr;
    }
}

// Execute and GetAttributeFlag depend on the settings fetched here, so this has to be called
// first.
bool AntiAliasingPost::IsActive(PipelineContext& context) {
    if (!context.postProcessing || !context.postProcessing->HasPostProcessingFlag(context.isUICamera, PostProcessingFlag::AntiAliasing)) return false;
    settings_ = antiAliasing_.get();
    return settings_->antiAliasingType.value() != AntiAliasingType::None;
}

AttributeFlag AntiAliasingPost::GetAttributeFlag(PipelineContext&) {
    // Motion vectors are requested just for TAA on a device that can run it, which spares the
    // other cases their cost.
    if (settings_ && settings_->antiAliasingType.value() == AntiAliasingType::TAA && IsTaaSupported())
        return AttributeFlag::MotionVectors | AttributeFlag::Intermediate;
    return AttributeFlag::Intermediate;
}

bool AntiAliasingPost::IsTaaSupported() {
    return Zemble::SystemInfo::supportedRenderTargetCount() > 1 && RenderTextures::SupportsRenderTextureFormat(Zemble::RenderTextureFormat::RGHalf) &&
           Zemble::SystemInfo::graphicsDeviceType() != Zemble::GraphicsDeviceType::OpenGLES2;
}

void AntiAliasingPost::Execute(ProcessStep step, PipelineContext& context) {
    // Handled ahead of the settings test, so the history is released whatever the settings are.
    if (step == ProcessStep::PipelineDispose) {
        ReleaseHistory();
        return;
    }
    if (step != ProcessStep::CamerRender || !settings_) return;
    // The material is made on first use and kept for later frames; until the shader resource is
    // available it stays null and creation is tried again.
    if (!material_ && context.builtinResources && context.builtinResources->postShaders.antiAliasing)
        material_ = Zemble::Ref<Zemble::Material>(Zemble::Material::Create(context.builtinResources->postShaders.antiAliasing.get()));
    if (Zemble::Material* m = material_.get()) {
        const AntiAliasingQuality quality = settings_->antiAliasingQuality.value();
        // The material keeps its keywords between cameras, so each one is switched off explicitly
        // as well as on. High leaves both quality keywords off.
        if (quality == AntiAliasingQuality::Low) m->EnableKeyword("ANTI_ALIASING_QUALITY_LOW");
        else m->DisableKeyword("ANTI_ALIASING_QUALITY_LOW");
        if (quality == AntiAliasingQuality::Medium) m->EnableKeyword("ANTI_ALIASING_QUALITY_MEDIUM");
        else m->DisableKeyword("ANTI_ALIASING_QUALITY_MEDIUM");
        if (context.isUICamera) m->EnableKeyword("ANTI_ALIASING_MASK");
        else m->DisableKeyword("ANTI_ALIASING_MASK");
    }
    // Must precede the method, which for a UI camera leaves the active colour in place.
    if (context.isUICamera) Prefilter(context);
    switch (settings_->antiAliasingType.value()) {
        case AntiAliasingType::TAA: Taa(context); break;
        case AntiAliasingType::SMAA: Smaa(context); break;
        case AntiAliasingType::FXAA: Fxaa(context); break;
        case AntiAliasingType::None: break;
    }
    if (context.isUICamera) Postfilter(context);
}

void AntiAliasingPost::Prefilter(PipelineContext& context) {
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostProcessing AA Prefilter");
    // This temporary outlives the command buffer that allocates it; Postfilter releases it.
    cmd->GetTemporaryRT(CB::antiAliasingInTex, FullColor(context), Zemble::FilterMode::Bilinear);
    cmd->Blit(RenderTargetIdentifier(ActiveColor()), RenderTargetIdentifier(CB::antiAliasingInTex), material_.get(), Pass(AntiAliasingPass::AAPrefilter));
    PostUtility::ExecuteAndRelease(context, cmd);
    Rebind(context);
}

void AntiAliasingPost::Postfilter(PipelineContext& context) {
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostProcessing AA Postfilter");
    // Read before the switch, or it would name the new target. The UI paths do not push a target,
    // so this is still the picture from before anti-aliasing.
    Zemble::RenderTexture* previous = ActiveColor();
    Zemble::RenderTexture* next = SwitchColor(context);
    cmd->Blit(RenderTargetIdentifier(previous), RenderTargetIdentifier(next), material_.get(), Pass(AntiAliasingPass::AAPostfilter));
    // Releases are recorded after the blit, so both temporaries remain available while it runs.
    cmd->ReleaseTemporaryRT(CB::antiAliasingInTex);
    cmd->ReleaseTemporaryRT(CB::antiAliasingOutTex);
    PostUtility::ExecuteAndRelease(context, cmd);
    Rebind(context);
}

void AntiAliasingPost::Fxaa(PipelineContext& context) {
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostProcessing FXAA");
    if (material_)
        material_->SetVector(CB::fxaaParams, Zemble::Vector4(settings_->fixedThreshold.value(), settings_->relativeThreshold.value(),
                                                             settings_->subpixelBlending.value(), 0));
    // Copied: the render target's identifiers follow its active texture, which changes below.
    const RenderTargetIdentifier source = PostUtility::ActiveColor();
    // The UI result goes to a temporary for Postfilter to use, while the other path pushes a new
    // colour target and writes straight into it.
    RenderTargetIdentifier destination;
    if (context.isUICamera) {
        cmd->GetTemporaryRT(CB::antiAliasingOutTex, FullColor(context), Zemble::FilterMode::Bilinear);
        destination = RenderTargetIdentifier(CB::antiAliasingOutTex);
    } else {
        cmd->SetGlobalTexture(CB::antiAliasingTex, source);
        SwitchColor(context);
        // Fetched again because the push has just changed the active texture; source still holds
        // the old one.
        destination = PostUtility::ActiveColor();
    }
    cmd->Blit(source, destination, material_.get(), Pass(AntiAliasingPass::FXAA));
    PostUtility::ExecuteAndRelease(context, cmd);
    Rebind(context);
}

// Works in three draws: find edges, turn them into blend weights, then blend the picture by those
// weights. The first two share the edge target's depth-stencil buffer, which carries the stencil
// from one to the other.
void AntiAliasingPost::Smaa(PipelineContext& context) {
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostProcessing SMAA");
    const float w = float(Cameras::renderWidth), h = float(Cameras::renderHeight);
    if (Zemble::Material* m = material_.get()) {
        // At 1920 x 1080 this is about (0.00052, 0.00093, 1920, 1080); a zero size gives 0 instead
        // of a division by zero.
        m->SetVector(CB::metrics, Zemble::Vector4(w > 0 ? 1.0f / w : 0.0f, h > 0 ? 1.0f / h : 0.0f, w, h));
        if (context.builtinResources.get()) {
            m->SetTexture(CB::areaTexture, context.builtinResources->postTextures.smaaAreaTex.get());
            m->SetTexture(CB::searchTexture, context.builtinResources->postTextures.smaaSearchTex.get());
        }
        // Reference and mask are both 64, a single bit, so the other stencil bits take no part.
        m->SetInt(CB::stencilRef, 64);
        m->SetInt(CB::stencilMask, 64);
    }
    Zemble::RenderTextureDescriptor edgeDescriptor = FullColor(context);
    // Only the edge target asks for a depth buffer; the weight draw borrows it.
    edgeDescriptor.depthBufferBits = 24;
    cmd->GetTemporaryRT(CB::edgeTexture, edgeDescriptor, Zemble::FilterMode::Bilinear);
    cmd->GetTemporaryRT(CB::blendTexture, FullColor(context), Zemble::FilterMode::Bilinear);
    // With identity matrices the quad's vertices are used directly as clip-space positions. The
    // camera's matrices are put back at the end.
    cmd->SetViewProjectionMatrices(Zemble::Matrix4x4::identity, Zemble::Matrix4x4::identity);
    if (context.camera.get()) cmd->SetViewport(context.camera->pixelRect());
    Zemble::Mesh* quad = RenderingUtils::fullscreenMesh();
    const RenderTargetIdentifier edge(CB::edgeTexture), blend(CB::blendTexture);

    cmd->SetRenderTarget(edge, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store, edge, RenderBufferLoadAction::DontCare,
                         RenderBufferStoreAction::Store);
    // The target is bound without loading its contents, so the clear gives pixels that the edge
    // draw skips a defined zero.
    cmd->ClearRenderTarget(true, true, Zemble::Color(0, 0, 0, 0));
    // Kept from before the switch below, because the final draw needs the same picture again.
    Zemble::RenderTexture* source = ActiveColor();
    if (!context.isUICamera) cmd->SetGlobalTexture(CB::colorTexture, RenderTargetIdentifier(source));
    cmd->DrawMesh(quad, Zemble::Matrix4x4::identity, material_.get(), 0,
                  Pass(context.isUICamera ? AntiAliasingPass::UISMAAEdgeDetection : AntiAliasingPass::SMAAEdgeDetection));

    // Loading the depth-stencil keeps what the edge draw wrote. Its store is DontCare because no
    // later draw uses it.
    cmd->SetRenderTarget(blend, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store, edge, RenderBufferLoadAction::Load,
                         RenderBufferStoreAction::DontCare);
    // Clears colour alone; clearing depth here would discard the buffer just loaded.
    cmd->ClearRenderTarget(false, true, Zemble::Color(0, 0, 0, 0));
    // The weight pass reads the edges through the same property that held the picture, which is
    // why the ordinary path binds the picture once more before blending.
    cmd->SetGlobalTexture(CB::colorTexture, edge);
    cmd->DrawMesh(quad, Zemble::Matrix4x4::identity, material_.get(), 0, Pass(AntiAliasingPass::SMAABlendWeights));

    RenderTargetIdentifier destination;
    if (context.isUICamera) {
        cmd->GetTemporaryRT(CB::antiAliasingOutTex, FullColor(context), Zemble::FilterMode::Bilinear);
        destination = RenderTargetIdentifier(CB::antiAliasingOutTex);
    } else {
        cmd->SetGlobalTexture(CB::colorTexture, RenderTargetIdentifier(source));
        destination = RenderTargetIdentifier(SwitchColor(context));
    }
    cmd->SetRenderTarget(destination, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store, destination,
                         RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare);
    cmd->SetGlobalTexture(CB::blendTexture, blend);
    cmd->DrawMesh(quad, Zemble::Matrix4x4::identity, material_.get(), 0,
                  Pass(context.isUICamera ? AntiAliasingPass::UISMAABlend : AntiAliasingPass::SMAABlend));
    cmd->ReleaseTemporaryRT(CB::edgeTexture);
    cmd->ReleaseTemporaryRT(CB::blendTexture);
    // Without this, later draws for the camera would still use the identity matrices set above.
    if (context.camera.get()) cmd->SetViewProjectionMatrices(context.camera->worldToCameraMatrix(), context.camera->projectionMatrix());
    PostUtility::ExecuteAndRelease(context, cmd);
}

// Returns the slot's texture ready for this frame. A reset, missing or lost texture is replaced
// and filled from the picture, one of the wrong size is replaced by a rescaled copy, and otherwise
// the held one is returned unchanged. The copies are recorded into the caller's buffer, so they
// run before the solver that the caller records next.
Zemble::RenderTexture* AntiAliasingPost::History(PipelineContext& context, Zemble::CommandBuffer& cmd, int slot, Zemble::RenderTexture* picture) {
    Zemble::Ref<Zemble::RenderTexture>& held = historyTextures_[size_t(slot)];
    Zemble::RenderTexture* texture = held.get();
    auto make = [&] {
        Zemble::RenderTexture* t = Zemble::RenderTexture::GetTemporary(FullColor(context));
        t->SetName("_TAAHistoryTex" + std::to_string(slot));
        t->SetFilterMode(Zemble::FilterMode::Bilinear);
        return t;
    };
    if (resetHistory_ || !texture || !texture->IsCreated()) {
        if (texture) Zemble::RenderTexture::ReleaseTemporary(texture);
        texture = make();
        // Seeding with the current picture means the first blend mixes it with itself and not with
        // undefined contents.
        cmd.Blit(RenderTargetIdentifier(picture), RenderTargetIdentifier(texture));
    } else if (texture->width() != Cameras::renderWidth || texture->height() != Cameras::renderHeight) {
        // A new size keeps what the history holds.
        Zemble::RenderTexture* resized = make();
        // The blit stretches the old picture, for example from 1280 x 720 to 1920 x 1080, so
        // accumulation need not start over.
        cmd.Blit(RenderTargetIdentifier(texture), RenderTargetIdentifier(resized));
        Zemble::RenderTexture::ReleaseTemporary(texture);
        texture = resized;
    }
    held = texture;
    return texture;
}

void AntiAliasingPost::Taa(PipelineContext& context) {
    // Both refusals come before a target is pushed, so a rejected call leaves the active colour as
    // it was.
    if (!IsTaaSupported()) {
        Zemble::Debug::LogError("[Anti Aliasing] TAA isn't supported!!");
        return;
    }
    if (context.isUICamera) {
        Zemble::Debug::LogError("[Anti Aliasing] TAA isn't allowed to use in UI post processing!!");
        return;
    }
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("PostProcessing TAA");
    Zemble::RenderTexture* source = ActiveColor();
    Zemble::RenderTexture* destination = SwitchColor(context);
    // The slots swap roles on each call. With historyIndex_ at 0, slot 1 is read and slot 0
    // written; the index becomes 1, so the next call reads slot 0, the one just written.
    Zemble::RenderTexture* read = History(context, *cmd, (historyIndex_ + 1) % 2, source);
    Zemble::RenderTexture* write = History(context, *cmd, historyIndex_, source);
    historyIndex_ = (historyIndex_ + 1) % 2;
    cmd->SetGlobalTexture(CB::antiAliasingTex, RenderTargetIdentifier(source));
    if (Zemble::Material* m = material_.get()) {
        m->SetFloat(CB::jitterSpread, settings_->jitterSpread.value());
        m->SetVector(CB::taaParams, Zemble::Vector4(settings_->stationaryBlending.value(), settings_->motionBlending.value(), 6000.0f,
                                                    settings_->sharpness.value()));
        m->SetTexture(CB::historyTex, read);
    }
    // Without a camera this is false, so the dilating pass is used.
    const bool ortho = context.camera.get() && context.camera->orthographic;
    cmd->Blit(RenderTargetIdentifier(source), RenderTargetIdentifier(destination), material_.get(),
              Pass(ortho ? AntiAliasingPass::TAASolverNoDilate : AntiAliasingPass::TAASolverDilate));
    // Saves the finished picture, which the next call reads as its history.
    cmd->Blit(RenderTargetIdentifier(destination), RenderTargetIdentifier(write));
    PostUtility::ExecuteAndRelease(context, cmd);
    // Cleared only after both slots have been fetched, since each of them must see the reset.
    resetHistory_ = false;
}

} // namespace Vesk::Rendering::SRP
