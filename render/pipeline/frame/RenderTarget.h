#pragma once
// Where each camera and each pass draws: a stack of render-target states over the camera
// target or two intermediate colour textures (used in turn) and one intermediate depth
// texture, fitted to the camera's render size, depth bits and samples. Once a camera, or a
// later one of the frame, needs the intermediate textures, the picture reaches the camera
// target through the pending final blitter. As a step it only releases its textures at the
// frame's end, but for the second colour texture of a frame that used it: that one is kept
// for the next frame (post effects switch to it every frame) and released at the end of the
// first frame that does not use it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/IBlit.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/frame/RenderBufferAction.h"
#include "render/pipeline/frame/RenderTargetHandle.h"
#include "render/pipeline/frame/RenderTargetState.h"

namespace Zemble {
class Camera;
class CommandBuffer;
}

namespace Vesk::Rendering::SRP {

class RenderTarget : public IExecute {
public:
    static inline RenderTarget* Instance = nullptr;

    RenderTarget();
    ~RenderTarget() override;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Execute(ProcessStep step, PipelineContext& context) override;

    void SetupIntermediateTarget(PipelineContext& context);
    void SetupCameraTarget(PipelineContext& context, Zemble::Camera* camera);
    Zemble::RenderTexture* PushIntermediateColorTarget(PipelineContext& context, const RenderBufferAction& colorAction);
    void PushRenderTarget(PipelineContext& context, const Zemble::RenderTargetIdentifier& color, const RenderBufferAction& colorAction);
    void PushRenderTarget(PipelineContext& context, const Zemble::RenderTargetIdentifier& color, const RenderBufferAction& colorAction,
                          const RenderBufferAction& depthAction);
    void PushRenderTarget(PipelineContext& context, const Zemble::RenderTargetIdentifier& color, const Zemble::RenderTargetIdentifier& depth,
                          const RenderBufferAction& colorAction, const RenderBufferAction& depthAction);
    void SetRenderTarget(PipelineContext& context);
    void SetRenderTarget(PipelineContext& context, const RenderBufferAction& colorAction, const RenderBufferAction& depthAction);
    void FinishCameraTarget(PipelineContext& context);
    // Drops the states pushed above depth (a camera that failed half-way leaves its own).
    void TrimStates(size_t depth);
    void FlushPendingBlit(PipelineContext& context);

    Zemble::RenderTexture* GetActiveColorTexture() const;
    // The identifier of the active intermediate colour texture (of none without one), kept
    // with the texture instead of made for every pass; valid until the active texture changes.
    const Zemble::RenderTargetIdentifier& GetActiveColorIdentifier() {
        if (activeColorIndex_ < 0 || activeColorIndex_ > 1) return NoTextureIdentifier();
        const size_t index = size_t(activeColorIndex_);
        return IdentifierOf(colorIds_[index], intermediateColors_[index]);
    }
    // The identifier of texture kept in cache, made again only when the texture is not the one
    // it was made for (a texture that died and left its address to a new one no longer is).
    static const Zemble::RenderTargetIdentifier& IdentifierOf(Zemble::RenderTargetIdentifier& cache, Zemble::Texture* texture) {
        if (texture && cache.texture.get() == texture) return cache;
        return RemakeIdentifier(cache, texture);
    }
    const Zemble::RenderTargetIdentifier& GetCurrentColorIdentifier() const { return boundState_.colorTarget; }
    ClearFlag GetCameraClearFlag(const PipelineContext& context) const;

    static void SetCommandRenderTarget(Zemble::CommandBuffer& cmd, const Zemble::RenderTargetIdentifier& color, const RenderBufferAction& colorAction);
    static void SetCommandRenderTarget(Zemble::CommandBuffer& cmd, const Zemble::RenderTargetIdentifier& color, const RenderBufferAction& colorAction,
                                       const Zemble::RenderTargetIdentifier& depth, const RenderBufferAction& depthAction);

    void SetPendingBlit(IBlit* blit) { pendingBlit_ = blit; }
    IBlit* pendingBlit() const { return pendingBlit_; }
    size_t stackDepth() const { return stateStack_.size(); }
    const RenderTargetState* top() const { return stateStack_.empty() ? nullptr : stateStack_.back(); }
    int32_t activeColorIndex() const { return activeColorIndex_; }
    Zemble::RenderTexture* intermediateColor(int index) const { return index == 0 || index == 1 ? intermediateColors_[size_t(index)] : nullptr; }
    Zemble::RenderTexture* intermediateDepth() const { return intermediateDepth_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t depthBits() const { return depthBits_; }
    int32_t msaaSamples() const { return msaaSamples_; }

private:
    static const Zemble::RenderTargetIdentifier& NoTextureIdentifier();
    static const Zemble::RenderTargetIdentifier& RemakeIdentifier(Zemble::RenderTargetIdentifier& cache, Zemble::Texture* texture);
    RenderTargetState* TakeState();
    void ReturnState(RenderTargetState* state);
    void PopState();
    void Bind(PipelineContext& context, const Zemble::RenderTargetIdentifier& color, const Zemble::RenderTargetIdentifier& depth,
              const RenderBufferAction& colorAction, const RenderBufferAction& depthAction, bool colorOnly);
    // The buffer binds are recorded into, empty and named; it is handed over (or cleared) at
    // once by RunBind.
    Zemble::CommandBuffer& BindBuffer(const std::string& name);
    void RunBind(PipelineContext& context);
    void EnsureIntermediateColor(PipelineContext& context, int index, int32_t width, int32_t height, int32_t samples);
    void EnsureIntermediateDepth(PipelineContext& context, int32_t width, int32_t height, int32_t bits, int32_t samples);
    Zemble::RenderTexture* SwitchIntermediateColor(PipelineContext& context, int32_t width, int32_t height, bool copy, int32_t samples);
    void SwitchIntermediateDepth(PipelineContext& context, int32_t width, int32_t height, int32_t bits, bool copy, int32_t samples);
    void EndFrame();
    void ReleaseAll();
    const Zemble::RenderTargetIdentifier& DepthIdentifier() { return IdentifierOf(depthId_, intermediateDepth_); }

    // Binds are recorded and queued at once, never while another is recorded: one buffer of
    // the target's own serves them all, without the pool's bookkeeping at every bind.
    std::unique_ptr<Zemble::CommandBuffer> bindBuffer_;
    std::vector<std::unique_ptr<RenderTargetState>> statePool_;  // owns every state
    std::vector<RenderTargetState*> freeStates_;
    std::vector<RenderTargetState*> stateStack_;
    IBlit* pendingBlit_ = nullptr;
    RenderTargetState boundState_;
    int32_t activeColorIndex_ = -1;
    std::array<Zemble::RenderTexture*, 2> intermediateColors_{};
    Zemble::RenderTexture* intermediateDepth_ = nullptr;
    // The second colour texture while it is kept from an earlier frame (cleared once used),
    // held so a texture destroyed meanwhile is not touched again.
    Zemble::Ref<Zemble::RenderTexture> carriedColor_;
    bool carried_ = false;
    std::array<Zemble::RenderTargetIdentifier, 2> colorIds_;
    Zemble::RenderTargetIdentifier depthId_;
    int32_t width_ = 0, height_ = 0, depthBits_ = 0, msaaSamples_ = 0;
};

} // namespace Vesk::Rendering::SRP
