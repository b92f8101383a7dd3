#include "platform/engine/render/RenderPipelineManager.h"

#include <memory>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderPipelineAsset.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RendererRegistry.h"

namespace Zemble {
namespace {
struct State {
    int generation = -1;
    std::unique_ptr<RenderPipeline> pipeline;
    // By handle: an asset freed with its bundle is a change even when a new one is given
    // its address.
    Ref<RenderPipelineAsset> madeFrom;
};
State& state() {
    static State s;
    return s;
}

RenderPipeline* Active() {
    State& s = state();
    RenderPipelineAsset* asset = GraphicsSettings::currentRenderPipeline();
    if (s.pipeline && (s.madeFrom.IsDestroyed() || s.madeFrom.get() != asset)) RenderPipelineManager::OnAssetChanged();
    if (!s.pipeline && asset) {
        s.pipeline = asset->CreatePipeline();
        s.madeFrom = Ref<RenderPipelineAsset>(asset);
    }
    return s.pipeline.get();
}
} // namespace

void RenderPipelineManager::Ensure() {
    State& s = state();
    if (s.generation == Engine::Generation()) return;
    s.generation = Engine::Generation();
    if (s.pipeline) s.pipeline->Dispose();
    s.pipeline.reset();
    s.madeFrom = nullptr;
    Engine::AddFrameHook(FramePhase::Render, [] { RenderFrame(); });
    Engine::AddFrameHook(FramePhase::EndOfFrame, [] { EndFrame(); });
}

RenderPipeline* RenderPipelineManager::currentPipeline() { return state().pipeline.get(); }

void RenderPipelineManager::OnAssetChanged() {
    State& s = state();
    if (!s.pipeline) return;
    // Moved out first: a pipeline's dispose may look at the manager.
    std::unique_ptr<RenderPipeline> old = std::move(s.pipeline);
    s.madeFrom = nullptr;
    old->Dispose();
}

void RenderPipelineManager::RenderFrame() {
    std::vector<Camera*> cameras = Camera::GetAllCameras();
    RenderPipeline* pipeline = Active();
    RenderContext context;
    if (!pipeline || cameras.empty()) {
        CommandBuffer clear("Clear");
        clear.SetRenderTarget(RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget));
        clear.ClearRenderTarget(true, true, Color::black);
        context.ExecuteCommandBuffer(clear);
        context.Submit();
        return;
    }
    pipeline->Render(context, cameras);
}

void RenderPipelineManager::RenderCamera(Camera* camera) {
    if (!camera) return;
    RenderPipeline* pipeline = Active();
    if (!pipeline) return;
    // Its own context: the outer camera's queued work stays as it was.
    RenderContext context;
    pipeline->Render(context, {camera});
}

void RenderPipelineManager::EndFrame() {
    // Live renderers, and those that stopped being live while seen (they become invisible).
    for (const RendererRegistry::Visibility& v : RendererRegistry::TakeVisibility())
        if (Renderer* renderer = v.renderer.get()) renderer->FinishFrameVisibility(v.seen);
    UpdateAnimatorVisibility();
}

void RenderPipelineManager::UpdateAnimatorVisibility() {
    // An animator that culls is seen when any renderer of its object or below it is; one
    // without renderers is never culled (nothing tells whether it is in view).
    std::vector<Ref<Animator>> animators(Animator::liveAnimators().begin(), Animator::liveAnimators().end());
    for (const Ref<Animator>& a : animators) {
        Animator* animator = a.get();
        if (!animator) continue;
        if (animator->cullingMode() == AnimatorCullingMode::AlwaysAnimate) {
            animator->SetVisibleForCulling(true);
            continue;
        }
        auto renderers = animator->gameObject()->GetComponentsInChildren<Renderer>(true);
        bool visible = renderers.empty();
        for (Renderer* r : renderers)
            if (r->isVisible()) visible = true;
        animator->SetVisibleForCulling(visible);
    }
}

} // namespace Zemble
