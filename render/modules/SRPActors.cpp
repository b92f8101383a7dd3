/*
 * Spends a limited amount of culling work on the registered actors when the main camera starts
 * rendering. The first Instance call creates the module and hooks it into Executers, whose Execute
 * call reaches UpdateModule; that applies changed settings to all actors, then goes on from where
 * cursor stopped last time. The actors vector and actorIndices describe the same slots and must
 * change together: a leaving actor turns its slot into null, so other slots and the cursor stay
 * valid. Actors are not owned here.
 */
#include "render/modules/SRPActors.h"

#include "render/modules/SRPActor.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
SRPActors*& Shared() {
    static SRPActors* instance = nullptr;
    return instance;
}
} // namespace

SRPActors& SRPActors::Instance() {
    if (!Shared()) {
        Shared() = new SRPActors();
        Shared()->Initialize();
    }
    return *Shared();
}

void SRPActors::ResetInstance() {
    SRPActors* old = Shared();
    Shared() = nullptr;
    if (!old) return;
    // Executers has to let go of the module before the delete, or it would keep a pointer to freed
    // memory.
    Executers::Instance().RemoveExecuter(old);
    delete old;
}

void SRPActors::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    Executers::Instance().AddExecuter(this, true);
}

void SRPActors::Dispose() {
    if (!isInitialized) return;
    isInitialized = false;
    Executers::Instance().RemoveExecuter(this);
}

void SRPActors::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CameraRenderBegin || !context.isMainCamera) return;
    UpdateModule(context);
}

void SRPActors::UpdateModule(PipelineContext& context) {
    static ActorSetting fallback;
    ActorSetting& s = context.modulesSetting ? context.modulesSetting->actor : fallback;
    if (s.isDirty) {
        s.isDirty = false;
        cursor = 0;
        for (const auto& [actor, slot] : actorIndices) actor->SetDirtyCulling();
        if (!s.useCulling)
            for (const auto& [actor, slot] : actorIndices) actor->TryDisableCulling(true);
        if (!s.useQualityLod)
            for (const auto& [actor, slot] : actorIndices) actor->TryDisableQualityLod();
    }
    budget = s.budgetPerFrame;
    // The cost is checked after each actor, so the last one may overrun the budget. With 250 to
    // spend and actors costing 105 each, left goes 145, 40, -65, and the next pass starts at the
    // fourth actor.
    int32_t left = budget;
    const int32_t n = int32_t(actors.size());
    while (cursor < n) {
        SRPActor* actor = actors[size_t(cursor)];
        ++cursor;
        if (!actor) continue;
        if (s.useCulling) left -= actor->TryCalcBounds(s) + actor->TryEnableCulling(s);
        if (left < 1) break;
    }
    if (cursor >= n) cursor = 0;
}

int32_t SRPActors::GetQualityLevel() const {
    // Level 0 is a valid override; only a negative value hands the choice to the pipeline asset.
    if (globalOverrideQualityLevel >= 0) return globalOverrideQualityLevel;
    VeskRenderPipelineAsset* asset = SRPEngine::GetPipelineAsset();
    return asset ? int32_t(asset->quality.qualityLevel) : 0;
}

void SRPActors::SetGlobalCullingEnabled(bool enabled) {
    if (enabled == globalCullingEnabled) return;
    globalCullingEnabled = enabled;
    RefreshAll();
}

void SRPActors::RefreshAll() {
    for (SRPActor* actor : actors) {
        if (!actor) continue;
        actor->SetDirtyCulling();
        actor->TryUpdateAllRenderersActive();
    }
}

void SRPActors::Register(SRPActor* actor) {
    if (!actor || actorIndices.count(actor)) return;
    int32_t slot = int32_t(actors.size());
    // The slot freed last is taken first, so the vector grows only when no hole is left.
    if (!freeIndices.empty()) {
        slot = freeIndices.back();
        freeIndices.pop_back();
    }
    actorIndices[actor] = slot;
    if (size_t(slot) < actors.size()) actors[size_t(slot)] = actor;
    else actors.push_back(actor);
}

void SRPActors::Unregister(SRPActor* actor) {
    auto it = actorIndices.find(actor);
    if (it == actorIndices.end()) return;
    const int32_t slot = it->second;
    actorIndices.erase(it);
    if (slot >= 0 && size_t(slot) < actors.size()) {
        actors[size_t(slot)] = nullptr;
        freeIndices.push_back(slot);
    }
}

} // namespace Vesk::Rendering::SRP::Modules
