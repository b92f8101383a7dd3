/*
 * Pushes a state for a target, records its bind and clear into one reused buffer and hands that to
 * the render context straight away. A camera begins with SetupIntermediateTarget or
 * SetupCameraTarget, passes push further targets, and FinishCameraTarget pops one and binds what
 * lies below. The Ensure methods fit a texture slot to a size and sample count; the Switch methods
 * turn to the other colour slot or replace the depth texture, copying the old picture if asked.
 * The last fitted sizes stay in members, and the next camera's setup compares against them to
 * choose between reuse and a switch.
 */
#include "render/pipeline/frame/RenderTarget.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

using Zemble::RenderTargetIdentifier;
using Zemble::RenderTexture;

namespace {
const char* const kColorNames[2] = {"IntermediateColor1", "IntermediateColor2"};

RenderTargetIdentifier None() { return RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::None); }
RenderTargetIdentifier CameraTargetId() { return RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::CameraTarget); }

// The one flag passed here decides both clears: Depth alone clears depth and keeps colour, All
// clears both. None records nothing, so the target keeps whatever its load action gave it.
void RecordClear(Zemble::CommandBuffer& cmd, const RenderBufferAction& action) {
    if (action.clearFlag == ClearFlag::None) return;
    cmd.ClearRenderTarget(HasFlag(action.clearFlag, ClearFlag::Depth), HasFlag(action.clearFlag, ClearFlag::Color), action.clearColor);
}

// For buffers taken from the pool. The buffer goes back even when there is no render context, so
// cmd must not be used after this call.
void Run(PipelineContext& context, Zemble::CommandBuffer* cmd) {
    if (context.renderContext) context.renderContext->ExecuteCommandBufferAndClear(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace

// The newest object becomes Instance. The destructor resets Instance only if it still points to
// the object being destroyed, so destroying an older one leaves a newer one reachable.
RenderTarget::RenderTarget() : bindBuffer_(std::make_unique<Zemble::CommandBuffer>()) { Instance = this; }

RenderTarget::~RenderTarget() {
    ReleaseAll();
    if (Instance == this) Instance = nullptr;
}

// States are owned by statePool_ and reused through freeStates_, so the pool grows only to the
// largest number in use at one time. The pointers stay valid when the vector grows, because it
// holds unique_ptrs and not the states themselves.
RenderTargetState* RenderTarget::TakeState() {
    if (freeStates_.empty()) {
        statePool_.push_back(std::make_unique<RenderTargetState>());
        return statePool_.back().get();
    }
    RenderTargetState* state = freeStates_.back();
    freeStates_.pop_back();
    return state;
}

// Clearing on return is what lets TakeState hand out a recycled state without resetting it;
// callers that fill only some of the fields rely on this.
void RenderTarget::ReturnState(RenderTargetState* state) {
    state->Clear();
    freeStates_.push_back(state);
}

void RenderTarget::PopState() {
    if (stateStack_.empty()) return;
    ReturnState(stateStack_.back());
    stateStack_.pop_back();
}

void RenderTarget::SetCommandRenderTarget(Zemble::CommandBuffer& cmd, const RenderTargetIdentifier& color, const RenderBufferAction& colorAction) {
    cmd.SetRenderTarget(color, colorAction.GetLoadAction(), colorAction.GetStoreAction());
    RecordClear(cmd, colorAction);
}

// Without a depth target this falls back to the colour-only bind. With one, the clear still comes
// from colorAction alone: depthAction supplies just its load and store actions, so a depth clear
// has to be set in the colour action's flag.
void RenderTarget::SetCommandRenderTarget(Zemble::CommandBuffer& cmd, const RenderTargetIdentifier& color, const RenderBufferAction& colorAction,
                                          const RenderTargetIdentifier& depth, const RenderBufferAction& depthAction) {
    if (depth.IsNone()) {
        SetCommandRenderTarget(cmd, color, colorAction);
        return;
    }
    cmd.SetRenderTarget(color, colorAction.GetLoadAction(), colorAction.GetStoreAction(), depth, depthAction.GetLoadAction(),
                        depthAction.GetStoreAction());
    RecordClear(cmd, colorAction);
}

Zemble::CommandBuffer& RenderTarget::BindBuffer(const std::string& name) {
    Zemble::CommandBuffer& cmd = *bindBuffer_;
    cmd.Clear();  // empty but after a bind that threw while recorded
    cmd.SetName(name);
    return cmd;
}

void RenderTarget::RunBind(PipelineContext& context) {
    if (context.renderContext) context.renderContext->ExecuteCommandBufferAndClear(*bindBuffer_);
    else bindBuffer_->Clear();
}

// The state must already be filled in, since this neither reads nor changes the stack. boundState_
// is updated only when colour and depth are bound as a pair; a colour-only bind leaves the
// previous pair in place, and PushIntermediateColorTarget compares against that pair.
void RenderTarget::Bind(PipelineContext& context, const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth,
                        const RenderBufferAction& colorAction, const RenderBufferAction& depthAction, bool colorOnly) {
    const std::string& name = colorOnly ? RenderBufferAction::GetCommandName(colorAction)
                                        : RenderBufferAction::GetCommandName(colorAction, depthAction);
    Zemble::CommandBuffer& cmd = BindBuffer(name);
    if (colorOnly || depth.IsNone()) {
        SetCommandRenderTarget(cmd, color, colorAction);
    } else {
        SetCommandRenderTarget(cmd, color, colorAction, depth, depthAction);
        boundState_.colorTarget = color;
        boundState_.depthTarget = depth;
    }
    RunBind(context);
}

void RenderTarget::PushRenderTarget(PipelineContext& context, const RenderTargetIdentifier& color, const RenderBufferAction& colorAction) {
    RenderTargetState* state = TakeState();
    state->colorTarget = color;
    state->colorAction = colorAction;
    stateStack_.push_back(state);
    Bind(context, color, None(), colorAction, state->depthAction, true);
}

// The colour identifier is passed as the depth target too, so the depth buffer used is the one
// belonging to that same target. This goes straight to the command buffer instead of through Bind,
// and so leaves boundState_ as it was.
void RenderTarget::PushRenderTarget(PipelineContext& context, const RenderTargetIdentifier& color, const RenderBufferAction& colorAction,
                                    const RenderBufferAction& depthAction) {
    RenderTargetState* state = TakeState();
    state->colorTarget = color;
    state->colorAction = colorAction;
    state->depthAction = depthAction;
    stateStack_.push_back(state);
    // Bound with all four actions, then cleared on its own.
    Zemble::CommandBuffer& cmd = BindBuffer(RenderBufferAction::GetCommandName(colorAction, depthAction));
    cmd.SetRenderTarget(color, colorAction.GetLoadAction(), colorAction.GetStoreAction(), color, depthAction.GetLoadAction(),
                        depthAction.GetStoreAction());
    RecordClear(cmd, colorAction);
    RunBind(context);
}

void RenderTarget::PushRenderTarget(PipelineContext& context, const RenderTargetIdentifier& color, const RenderTargetIdentifier& depth,
                                    const RenderBufferAction& colorAction, const RenderBufferAction& depthAction) {
    RenderTargetState* state = TakeState();
    state->colorTarget = color;
    state->depthTarget = depth;
    state->colorAction = colorAction;
    state->depthAction = depthAction;
    stateStack_.push_back(state);
    Bind(context, color, depth, colorAction, depthAction, false);
}

// Binds the top state again with general actions in place of those it was pushed with, so a clear
// stored in the state is not taken from there a second time.
void RenderTarget::SetRenderTarget(PipelineContext& context) {
    SetRenderTarget(context, RenderBufferAction::Default(), RenderBufferAction::DepthLoadStore());
}

void RenderTarget::SetRenderTarget(PipelineContext& context, const RenderBufferAction& colorAction, const RenderBufferAction& depthAction) {
    if (stateStack_.empty()) return;
    const RenderTargetState& state = *stateStack_.back();
    Bind(context, state.colorTarget, state.depthTarget, colorAction, depthAction, false);
}

// Depth-only clearing means drawing over an earlier camera's picture. The first camera (index 0)
// has none below it, so it clears colour as well; from index 1 on only depth is cleared. No camera
// at all counts as a full clear, an unlisted flag value as none.
ClearFlag RenderTarget::GetCameraClearFlag(const PipelineContext& context) const {
    if (!context.camera.get()) return ClearFlag::All;
    switch (context.camera->clearFlags) {
    case Zemble::CameraClearFlags::Depth: return context.cameraIndex == 0 ? ClearFlag::All : ClearFlag::Depth;
    case Zemble::CameraClearFlags::Skybox:
    case Zemble::CameraClearFlags::SolidColor: return ClearFlag::All;
    case Zemble::CameraClearFlags::Nothing: return ClearFlag::None;
    }
    return ClearFlag::None;
}

// Leaves the slot holding a texture of the wanted size and samples, reusing the present one if it
// fits. A zero width or height means the cameras' render size. An index other than 0 or 1 changes
// nothing, not even the remembered sizes.
void RenderTarget::EnsureIntermediateColor(PipelineContext& context, int index, int32_t w, int32_t h, int32_t samples) {
    if (index != 0 && index != 1) return;
    if (w == 0 || h == 0) {
        w = Cameras::renderWidth;
        h = Cameras::renderHeight;
    }
    RenderTexture*& slot = intermediateColors_[size_t(index)];
    if (index == 1 && carried_) {
        // Kept from an earlier frame: used again only if it is still what this frame would take.
        carried_ = false;
        // The reference reads as null once the texture has been destroyed; the raw slot pointer
        // would then dangle, so it is dropped without a release. A live texture is compared by its
        // whole descriptor, since a change of format would pass the size and sample test below.
        RenderTexture* kept = carriedColor_.get();
        carriedColor_.Reset();
        Zemble::RenderTextureDescriptor d = RenderTextures::CreateColorDescriptor(context, w, h, false);
        d.msaaSamples = samples;
        if (!kept) slot = nullptr;
        else if (!(kept->descriptor() == d)) {
            RenderTexture::ReleaseTemporary(kept);
            slot = nullptr;
        }
    }
    if (slot && (slot->width() != w || slot->height() != h || slot->antiAliasing() != samples)) {
        RenderTexture::ReleaseTemporary(slot);
        slot = nullptr;
    }
    if (!slot) {
        Zemble::RenderTextureDescriptor d = RenderTextures::CreateColorDescriptor(context, w, h, false);
        d.msaaSamples = samples;
        slot = RenderTexture::GetTemporary(d);
        slot->Rename(kColorNames[index]);
    }
    width_ = w;
    height_ = h;
    msaaSamples_ = samples;
}

// Like the colour version, but depth bits must match as well.
void RenderTarget::EnsureIntermediateDepth(PipelineContext& context, int32_t w, int32_t h, int32_t bits, int32_t samples) {
    if (w == 0 || h == 0) {
        w = Cameras::renderWidth;
        h = Cameras::renderHeight;
    }
    if (intermediateDepth_ && (intermediateDepth_->width() != w || intermediateDepth_->height() != h || intermediateDepth_->depth() != bits ||
                               intermediateDepth_->antiAliasing() != samples)) {
        RenderTexture::ReleaseTemporary(intermediateDepth_);
        intermediateDepth_ = nullptr;
    }
    if (!intermediateDepth_) {
        Zemble::RenderTextureDescriptor d = RenderTextures::CreateDepthDescriptor(context, w, h, bits);
        d.msaaSamples = samples;
        intermediateDepth_ = RenderTexture::GetTemporary(d);
        intermediateDepth_->Rename("IntermediateDepth");
    }
    width_ = w;
    height_ = h;
    // Read back from the texture and not taken from the argument, so that passing depthBits_ in
    // again later, as PushIntermediateColorTarget does, matches the texture and causes no
    // replacement on account of bits.
    depthBits_ = intermediateDepth_->depth();
    msaaSamples_ = samples;
}

// Moves to the other slot: from -1 or 1 to 0, from 0 to 1. The texture left behind stays in its
// slot, so a caller can still read from it. The copy is made only if size or samples differ;
// between equal textures nothing is copied even when copy is true, and the new texture's contents
// are not set here.
RenderTexture* RenderTarget::SwitchIntermediateColor(PipelineContext& context, int32_t w, int32_t h, bool copy, int32_t samples) {
    RenderTexture* previous = nullptr;
    if (RenderTexture* active = GetActiveColorTexture()) {
        if (active->width() != w || active->height() != h || active->antiAliasing() != samples) previous = active;
    }
    activeColorIndex_ = (activeColorIndex_ + 1) % 2;
    EnsureIntermediateColor(context, activeColorIndex_, w, h, samples);
    RenderTexture* next = intermediateColors_[size_t(activeColorIndex_)];
    if (previous && copy) {
        Zemble::Shader* shader = context.builtinResources ? context.builtinResources->builtinShaders.blit.get() : nullptr;
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("BlitInDiffIntermediateColorRT");
        // With no shader the blit is recorded with a null material.
        cmd->Blit(RenderTargetIdentifier(previous), RenderTargetIdentifier(next), shader ? context.GetOrCreateMaterial(shader) : nullptr);
        Run(context, cmd);
    }
    return next;
}

void RenderTarget::SwitchIntermediateDepth(PipelineContext& context, int32_t w, int32_t h, int32_t bits, bool copy, int32_t samples) {
    // The old texture leaves its slot before the new one is fitted, so that it is copied from
    // while still held and released exactly once, after the copy.
    RenderTexture* source = nullptr;
    if (intermediateDepth_ && (intermediateDepth_->width() != w || intermediateDepth_->height() != h || intermediateDepth_->depth() != bits ||
                               intermediateDepth_->antiAliasing() != samples)) {
        source = intermediateDepth_;
        intermediateDepth_ = nullptr;
    }
    EnsureIntermediateDepth(context, w, h, bits, samples);
    if (!source) return;
    if (copy) {
        Zemble::Shader* shader = context.builtinResources ? context.builtinResources->builtinShaders.copyDepth.get() : nullptr;
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("BlitInDiffIntermediateDepthRT");
        cmd->Blit(RenderTargetIdentifier(source), RenderTargetIdentifier(intermediateDepth_), shader ? context.GetOrCreateMaterial(shader) : nullptr);
        Run(context, cmd);
    }
    RenderTexture::ReleaseTemporary(source);
}

// Has three cases: the first use in a frame creates both textures; a changed size or sample count
// switches both; changed depth bits alone replace only the depth. For example, if a pass left
// msaaSamples_ at 1 and the next camera wants 4, both are switched.
void RenderTarget::SetupIntermediateTarget(PipelineContext& context) {
    const int32_t w = Cameras::renderWidth, h = Cameras::renderHeight;
    const int32_t bits = RenderTextures::GetDepthBits(context);
    const ClearFlag clear = GetCameraClearFlag(context);
    const Zemble::Color color = context.camera.get() ? context.camera->backgroundColor : Zemble::Color(0, 0, 0, 0);
    const int32_t samples = MsaaControl::currentSamples;
    if (activeColorIndex_ == -1) {
        activeColorIndex_ = 0;
        EnsureIntermediateColor(context, 0, w, h, samples);
        EnsureIntermediateDepth(context, w, h, bits, samples);
    } else if (width_ != 0 && height_ != 0 && (w != width_ || h != height_ || samples != msaaSamples_)) {
        // Only what the camera will not clear is worth copying. A second camera with depth-only
        // clearing gets the colour carried over, while the old depth is dropped.
        SwitchIntermediateColor(context, w, h, !HasFlag(clear, ClearFlag::Color), samples);
        SwitchIntermediateDepth(context, w, h, bits, !HasFlag(clear, ClearFlag::Depth), samples);
    } else if (bits != depthBits_ || samples != msaaSamples_) {
        SwitchIntermediateDepth(context, w, h, bits, !HasFlag(clear, ClearFlag::Depth), samples);
    }
    RenderTargetState* state = TakeState();
    state->colorTarget = GetActiveColorIdentifier();
    state->depthTarget = DepthIdentifier();
    state->colorAction = RenderBufferAction(RenderBufferType::Color, RenderBufferActionType::Load_Store, clear, color);
    state->depthAction = RenderBufferAction(RenderBufferType::Depth, RenderBufferActionType::Load_Store, clear, color);
    stateStack_.push_back(state);
    // The identifiers are read after the textures are fitted, because a switch changes both the
    // active slot and the depth texture.
    Bind(context, state->colorTarget, state->depthTarget, state->colorAction, state->depthAction, false);
}

void RenderTarget::SetupCameraTarget(PipelineContext& context, Zemble::Camera* camera) {
    const ClearFlag clear = GetCameraClearFlag(context);
    const Zemble::Color color = camera ? camera->backgroundColor : Zemble::Color(0, 0, 0, 0);
    // An earlier camera's intermediate picture has to reach the camera target before this camera
    // binds it, or the later blit would cover what this camera draws.
    FlushPendingBlit(context);
    RenderTargetState* state = TakeState();
    state->colorTarget = CameraTargetId();
    state->depthTarget = CameraTargetId();
    state->colorAction = RenderBufferAction(RenderBufferType::Color, RenderBufferActionType::Load_Store, clear, color);
    state->depthAction = RenderBufferAction(RenderBufferType::Depth, RenderBufferActionType::Load_Store, clear, color);
    stateStack_.push_back(state);
    Bind(context, state->colorTarget, state->depthTarget, state->colorAction, state->depthAction, false);
}

// The pending pointer is cleared before the call, so the blitter runs once and may set a new one
// while it runs.
void RenderTarget::FlushPendingBlit(PipelineContext& context) {
    if (activeColorIndex_ == -1 || !pendingBlit_) return;
    IBlit* blit = pendingBlit_;
    pendingBlit_ = nullptr;
    blit->FinalBlit(context, GetActiveColorIdentifier());
}

// Gives a pass a fresh single-sample colour target at the current size, with matching depth.
// Starting from 4 samples, both textures differ from the wanted 1, so colour and depth are copied
// over; on a following call the sizes agree, so only the colour slot alternates.
RenderTexture* RenderTarget::PushIntermediateColorTarget(PipelineContext& context, const RenderBufferAction& colorAction) {
    RenderTexture* active = GetActiveColorTexture();
    // When the active intermediate texture is what was bound, its state is replaced instead of
    // stacked upon. This keeps the depth of the stack at one, which FinishCameraTarget requires
    // for the final blit.
    if (activeColorIndex_ != -1 && active && boundState_.colorTarget.SameResource(GetActiveColorIdentifier())) PopState();
    RenderTexture* texture = SwitchIntermediateColor(context, width_, height_, true, 1);
    SwitchIntermediateDepth(context, width_, height_, depthBits_, true, 1);
    RenderTargetState* state = TakeState();
    state->colorTarget = GetActiveColorIdentifier();
    state->depthTarget = DepthIdentifier();
    state->colorAction = colorAction;
    state->depthAction = RenderBufferAction(RenderBufferType::Depth, RenderBufferActionType::NoLoad_Store);
    stateStack_.push_back(state);
    Bind(context, state->colorTarget, state->depthTarget, state->colorAction, state->depthAction, false);
    return texture;
}

void RenderTarget::FinishCameraTarget(PipelineContext& context) {
    if (stateStack_.empty()) return;
    // The final blit waits for the last camera (with 3 cameras, index 2) and for its last
    // remaining state, and is skipped if that state already draws to the camera target. It must
    // run before the pop, which clears the state holding the source.
    if (context.cameraIndex + 1 == Cameras::GetCameraCount() && stateStack_.size() == 1 && !stateStack_.back()->colorTarget.IsCameraTarget() &&
        pendingBlit_) {
        IBlit* blit = pendingBlit_;
        pendingBlit_ = nullptr;
        blit->FinalBlit(context, stateStack_.back()->colorTarget);
    }
    PopState();
    if (!stateStack_.empty()) SetRenderTarget(context);
}

// Only the stack shrinks: nothing is bound again and no texture is released. With 3 states and a
// depth of 1, the top two go; a depth at or above the present size does nothing.
void RenderTarget::TrimStates(size_t depth) {
    while (stateStack_.size() > depth) PopState();
}

const RenderTargetIdentifier& RenderTarget::RemakeIdentifier(RenderTargetIdentifier& cache, Zemble::Texture* texture) {
    cache = RenderTargetIdentifier(texture);
    return cache;
}

// A shared static, because callers get a reference that has to outlive the call.
const RenderTargetIdentifier& RenderTarget::NoTextureIdentifier() {
    static const RenderTargetIdentifier none(static_cast<Zemble::Texture*>(nullptr));
    return none;
}

RenderTexture* RenderTarget::GetActiveColorTexture() const {
    if (activeColorIndex_ < 0 || activeColorIndex_ > 1) return nullptr;
    return intermediateColors_[size_t(activeColorIndex_)];
}

// The second colour texture is taken out of its slot before ReleaseAll and put back after it,
// which saves it from release. A texture used in frame 1 is kept; if frame 2 uses it,
// EnsureIntermediateColor resets carried_ and it is kept again; if frame 2 does not, carried_ is
// still set and it is released here.
void RenderTarget::EndFrame() {
    // Kept and not used this frame: released with the rest.
    RenderTexture* keep = carried_ ? nullptr : intermediateColors_[1];
    if (keep) intermediateColors_[1] = nullptr;
    ReleaseAll();
    if (!keep) return;
    intermediateColors_[1] = keep;
    carriedColor_ = Zemble::Ref<RenderTexture>(keep);
    carried_ = true;
}

// Can be called repeatedly, since slots are nulled and the index returns to -1. The carried check
// comes first, so that the loop below never releases a texture that has already been destroyed.
void RenderTarget::ReleaseAll() {
    if (carried_) {
        if (!carriedColor_) intermediateColors_[1] = nullptr;  // destroyed meanwhile
        carriedColor_.Reset();
        carried_ = false;
    }
    for (RenderTexture*& t : intermediateColors_) {
        if (t) RenderTexture::ReleaseTemporary(t);
        t = nullptr;
    }
    if (intermediateDepth_) RenderTexture::ReleaseTemporary(intermediateDepth_);
    intermediateDepth_ = nullptr;
    activeColorIndex_ = -1;
    while (!stateStack_.empty()) PopState();
    boundState_.Clear();
    pendingBlit_ = nullptr;
    width_ = height_ = depthBits_ = msaaSamples_ = 0;
}

// Disposal releases the carried texture too, as no later frame would pick it up.
void RenderTarget::Execute(ProcessStep step, PipelineContext&) {
    if (step == ProcessStep::MonitorRenderEnd) EndFrame();
    else if (step == ProcessStep::PipelineDispose) ReleaseAll();
}

} // namespace Vesk::Rendering::SRP
