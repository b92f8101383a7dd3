/*
 * Runs the cluster renderer: checks camera, setting and data, brings the buffers up to date,
 * culls, then draws. The single instance registers itself with Executers and uses the steps passed
 * to Execute to drop a finished camera's culling result or release the context. SetData and a
 * dirty setting both go through ResetBuffers, which only marks things for rebuilding.
 */
#include "render/modules/cluster/Clusters.h"

#include "render/modules/cluster/ClusterCulling.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/ProcessStep.h"

namespace Vesk::Rendering::SRP::Cluster {

// The object is created on first use and never deleted, so it outlives the destructors of other
// statics at exit.
Clusters& Clusters::Instance() {
    static Clusters* instance = [] {
        auto* c = new Clusters();
        c->Initialize();
        return c;
    }();
    return *instance;
}

void Clusters::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    context = std::make_unique<ClusterContext>();
    depthPass = std::make_unique<ClusterDepthPass>();
    drawPass = std::make_unique<ClusterDrawPass>();
    Executers::Instance().AddExecuter(this, true);
}

void Clusters::Dispose() {
    if (!isInitialized) return;
    isInitialized = false;
    if (context) context->Release();
    Executers::Instance().RemoveExecuter(this);
}

void Clusters::Execute(ProcessStep step, PipelineContext&) {
    if (!context) return;
    // Lets the next camera cull for itself. Until this step, further Draw calls reuse the first
    // result.
    if (step == ProcessStep::CamerRenderEnd) context->isCulled = false;
    if (step == ProcessStep::PipelineDispose) context->Release();
}

void Clusters::SetData(ClusterData* data) {
    if (!context) return;
    context->SetData(data);
    ResetBuffers();
}

void Clusters::ResetBuffers() {
    if (drawPass) drawPass->needsRebuild = true;
    if (context && context->buffers) context->buffers->MarkForRebuild();
}

bool Clusters::CanDraw(PipelineContext& pipelineContext) const {
    if (!context || !(pipelineContext.isMainCamera || pipelineContext.isSceneCamera)) return false;
    const ClusterSetting* setting = pipelineContext.clusterSetting.get();
    return setting && setting->useCluster && context->data && context->data->IsValid();
}

void Clusters::Draw(PipelineContext& pipelineContext) {
    if (!CanDraw(pipelineContext)) return;
    ClusterSetting* setting = pipelineContext.clusterSetting.get();
    // Clearing isCulled as well forces a new cull below, even when this camera was already culled
    // with the old settings.
    if (setting->isDirty) {
        ResetBuffers();
        setting->isDirty = false;
        context->isCulled = false;
    }
    context->UpdateContext();
    // EnsureBuffers and Cull both receive the context, so its setting is filled in before either
    // runs.
    context->setting = setting;
    context->buffers->EnsureBuffers(pipelineContext, *context);
    if (!context->isCulled) {
        ClusterCulling::Cull(pipelineContext, *context);
        context->isCulled = true;
    }
    if (setting->earlyZ.useEarlyZ) depthPass->Draw(pipelineContext, *context, true);
    drawPass->Draw(pipelineContext, *context);
}

} // namespace Vesk::Rendering::SRP::Cluster
