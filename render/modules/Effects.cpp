/*
 * Keeps registered effects up to date in slices: before the main camera renders, a walk sets
 * quality level, culling and quality LOD effect by effect until the frame's budget is spent, and
 * resumes at the cursor next frame. Registering an effect also gives its renderers an order chosen
 * by object name. Enabled soft-particle effects are counted, and the count decides whether a depth
 * map is requested. Effects are borrowed pointers and must be unregistered before they are
 * destroyed.
 */
#include "render/modules/Effects.h"

#include "platform/engine/core/GameObject.h"
#include "render/modules/AssetMaskFlag.h"
#include "render/modules/SRPEffect.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
Effects*& Shared() {
    static Effects* instance = nullptr;
    return instance;
}
} // namespace

Effects& Effects::Instance() {
    if (!Shared()) {
        Shared() = new Effects();
        Shared()->Initialize();
    }
    return *Shared();
}

void Effects::ResetInstance() {
    Effects* old = Shared();
    Shared() = nullptr;
    if (!old) return;
    Executers::Instance().RemoveExecuter(old);
    delete old;
}

void Effects::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    Executers::Instance().AddExecuter(this, true);
}

// Registrations are kept, so a later Initialize takes the walk up again.
void Effects::Dispose() {
    if (!isInitialized) return;
    isInitialized = false;
    Executers::Instance().RemoveExecuter(this);
}

void Effects::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CameraRenderBegin || !context.isMainCamera) return;
    UpdateModule(context);
}

void Effects::UpdateModule(PipelineContext& context) {
    // Static because isDirty is cleared in it; a local would return to its default state every
    // frame.
    static EffectSetting fallback;
    EffectSetting& s = context.modulesSetting ? context.modulesSetting->effect : fallback;
    // Changed settings reach all effects at once, outside the budget. The walk skips a feature
    // that is off, so this is where it gets switched off on effects that already use it.
    if (s.isDirty) {
        s.isDirty = false;
        cursor = 0;
        for (const auto& [effect, slot] : effectIndices) effect->SetDirtyCulling();
        if (!s.useCulling)
            for (const auto& [effect, slot] : effectIndices) effect->TryDisableCulling(true);
        if (!s.useQualityLod)
            for (const auto& [effect, slot] : effectIndices) effect->TryDisableQualityLod();
    }
    budget = s.budgetPerFrame;
    int32_t left = budget;
    const int32_t n = int32_t(effects.size());
    const int32_t level = QualitySettingOverride::GetEffectsOverrideQualityLevel();
    while (cursor < n) {
        SRPEffect* effect = effects[size_t(cursor)];
        ++cursor;
        if (!effect) continue;
        left -= effect->SetQualityLevel(level);
        if (s.useCulling) left -= effect->TryCalcBounds(s) + effect->TryEnableCulling(s);
        if (s.useQualityLod) left -= effect->UpdateQualityLod(s, Cameras::GetCurrentCameraPosition(), level);
        // Checked after the work, so even a budget of 0 serves one effect. With a budget of 10 and
        // effects costing 4 each, what is left goes 6, 2, -2 and the walk stops after the third.
        if (left < 1) break;
    }
    // The walk starts over only in the next frame, so an effect is updated at most once per frame.
    if (cursor >= n) cursor = 0;
}

AttributeFlag Effects::GetAttributeFlag(PipelineContext&) const {
    return softParticleCount >= 1 ? AttributeFlag::DepthMap : AttributeFlag::None;
}

// Registering again keeps the slot but applies the render order anew.
void Effects::Register(SRPEffect* effect) {
    if (!effect) return;
    if (!effectIndices.count(effect)) {
        int32_t slot = int32_t(effects.size());
        if (!freeIndices.empty()) {
            slot = freeIndices.back();
            freeIndices.pop_back();
        }
        effectIndices[effect] = slot;
        if (size_t(slot) < effects.size()) effects[size_t(slot)] = effect;
        else effects.push_back(effect);
    }
    ApplyRenderOrder(effect);
}

void Effects::Unregister(SRPEffect* effect) {
    auto it = effectIndices.find(effect);
    if (it == effectIndices.end()) return;
    const int32_t slot = it->second;
    effectIndices.erase(it);
    if (slot >= 0 && size_t(slot) < effects.size()) {
        // Emptied rather than erased, so the slots of the other effects and the cursor stay valid;
        // walks over effects must therefore skip null.
        effects[size_t(slot)] = nullptr;
        freeIndices.push_back(slot);
    }
}

void Effects::OnEffectEnabled(SRPEffect* effect) {
    // The flag on the effect makes repeated calls count once and pairs each increment with one
    // decrement.
    if (!effect || effect->softParticleCounted || !HasFlag(effect->assetMask, AssetMaskFlag::SoftParticle)) return;
    effect->softParticleCounted = true;
    ++softParticleCount;
}

void Effects::OnEffectDisabled(SRPEffect* effect) {
    // Undo what this effect added, whatever its mask has become since.
    if (!effect || !effect->softParticleCounted) return;
    effect->softParticleCounted = false;
    --softParticleCount;
}

void Effects::ApplyRenderOrder(SRPEffect* effect) {
    VeskRenderPipelineAsset* asset = SRPEngine::GetPipelineAsset();
    ModulesSetting* modules = asset ? asset->modulesSetting.get() : nullptr;
    if (!modules || !modules->effect.useOrder || HasFlag(effect->assetMask, AssetMaskFlag::Scene)) return;
    const std::string key = effect->gameObject()->name();
    auto it = orderByName.find(key);
    // Effects of one name share the order first given to it. With nextOrder at 10, a first effect
    // with 3 renderers counted gets 10 and moves nextOrder to 13; another of that name gets 10
    // again, yet still advances nextOrder.
    if (it == orderByName.end()) it = orderByName.emplace(key, nextOrder).first;
    const int32_t count = effect->UpdateRendererOrder(it->second);
    // Wraps to stay below 30000: 29998 plus 3 would be 30001, so the next new name starts at
    // -30000.
    nextOrder = nextOrder + count < 30000 ? nextOrder + count : -30000;
}

void Effects::SetGlobalCullingEnabled(bool enabled) {
    // Only a real change goes on, since it visits every registered effect at once without regard
    // to the budget.
    if (enabled == globalCullingEnabled) return;
    globalCullingEnabled = enabled;
    for (SRPEffect* effect : effects) {
        if (!effect) continue;
        effect->SetDirtyCulling();
        effect->TryUpdateAllRenderersActive();
    }
}

} // namespace Vesk::Rendering::SRP::Modules
