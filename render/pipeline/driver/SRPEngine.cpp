/*
 * Starts and stops the pipeline's modules through static methods, while one component instance
 * supplies the per-frame tick and the coroutines. The running flag lives in VeskRenderPipeline,
 * which draws frames only while it is set. StartUpEngine needs no instance, and DisposeEngine
 * leaves the instance in place, so Update checks the flag before it ticks. Kept assets sit in two
 * sets, one for the scene and one for longer use, and are emptied apart from the start and stop
 * path.
 */
#include "render/pipeline/driver/SRPEngine.h"

#include "platform/engine/assets/Resources.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "render/pipeline/driver/AdaptivePerformances.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/driver/VeskRenderPipeline.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP {

VeskRenderPipelineAsset* SRPEngine::pipelineAsset() { return pipelineAsset_.get(); }

ZEMBLE_REGISTER_COMPONENT(SRPEngine)

void SRPEngine::OnApplicationLoad() {
    StartUpEngine();
    CreateInstance();
}

bool SRPEngine::isEngineRunning() { return VeskRenderPipeline::engineRunning(); }

void SRPEngine::StartUpEngine() {
    // Makes a repeated start harmless: the modules are not initialised twice.
    if (isEngineRunning()) return;
    VeskRenderPipeline::SetEngineRunning(true);
    const PipelineModules& m = PipelineModules::Get();
    // The registries come before the modules, and adaptive performance comes last; DisposeEngine
    // takes down these outer layers in the opposite order.
    Executers::Instance().Initialize();
    Features::Instance().Initialize();
    PipelineModules::Call(m.Loaders.initialize);
    PipelineModules::Call(m.Effects.initialize);
    PipelineModules::Call(m.BoundsCullings.initialize);
    PipelineModules::Call(m.SceneObjBoundsCullings.initialize);
    PipelineModules::Call(m.SRPActors.initialize);
    PipelineModules::Call(m.GPUInstances.initialize);
    PipelineModules::Call(m.SRPScheduler.initialize);
    PipelineModules::Call(m.LODs.initialize);
    PipelineModules::Call(m.Terrains.initialize);
    PipelineModules::Call(m.Clusters.initialize);
    AdaptivePerformances::Instance().Initialize();
}

void SRPEngine::CreateInstance() {
    if (instance_ || !Zemble::Application::isPlaying()) return;
    // An object of this name may exist already, for example after ResetStatics dropped the
    // reference without destroying it, so it is reused before a new one is made.
    Zemble::GameObject* holder = Zemble::GameObject::Find("SRPEngine");
    if (!holder) holder = Zemble::GameObject::Create("SRPEngine");
    Zemble::Object::DontDestroyOnLoad(holder);
    SRPEngine* engine = holder->GetComponent<SRPEngine>();
    if (!engine) engine = holder->AddComponent<SRPEngine>();
    instance_ = Zemble::Ref<SRPEngine>(engine);
}

void SRPEngine::Awake() {
    if (!pipelineAsset_) pipelineAsset_ = GetPipelineAsset();
    if (!instance_) instance_ = Zemble::Ref<SRPEngine>(this);
    // A second component must not take over the routine host from the one in instance_.
    if (instance_.get() != this) return;
    if (auto& host = PipelineModules::Get().setRoutineHost) {
        // The callbacks capture nothing and go through the static methods, which check instance_
        // on each call, so they hold no pointer to this component.
        host([](Zemble::Coroutine routine) { return ExecuteStartCoroutine(std::move(routine)); },
             [] { ExecuteStopAllCoroutines(); });
    }
}

void SRPEngine::Update() {
    if (isEngineRunning()) PipelineModules::Call(PipelineModules::Get().schedulerTick);
}

void SRPEngine::OnDestroy() {
    // A duplicate leaves the live instance and its host alone. If the reference is already empty,
    // the host is still cleared.
    if (instance_.get() != this && instance_) return;
    instance_ = nullptr;
    if (auto& host = PipelineModules::Get().setRoutineHost) host(nullptr, nullptr);
}

void SRPEngine::DisposeEngine() {
    // Cleared first, so a pipeline that renders from here on cannot initialise itself, and
    // StartUpEngine can run again later.
    VeskRenderPipeline::SetEngineRunning(false);
    auto* current = dynamic_cast<VeskRenderPipeline*>(Zemble::RenderPipelineManager::currentPipeline());
    // The engine is told to drop its pipeline only in play mode, and only if that pipeline is ours
    // and not yet disposed.
    if (current && Zemble::Application::isPlaying() && !current->disposed()) {
        Zemble::GraphicsSettings::SetRenderPipelineAsset(nullptr);
    }
    ClearColor();
    const PipelineModules& m = PipelineModules::Get();
    // Nearly the reverse of the start order. The exception is SRPActors, which goes after the
    // cullings and effects although it was initialised after them.
    AdaptivePerformances::Instance().Dispose();
    PipelineModules::Call(m.Clusters.dispose);
    PipelineModules::Call(m.Terrains.dispose);
    PipelineModules::Call(m.LODs.dispose);
    PipelineModules::Call(m.SRPScheduler.dispose);
    PipelineModules::Call(m.GPUInstances.dispose);
    PipelineModules::Call(m.SceneObjBoundsCullings.dispose);
    PipelineModules::Call(m.BoundsCullings.dispose);
    PipelineModules::Call(m.Effects.dispose);
    PipelineModules::Call(m.SRPActors.dispose);
    PipelineModules::Call(m.Loaders.dispose);
    Features::Instance().Dispose();
    Executers::Instance().Dispose();
    MsaaControl::Reset();
    QualitySettingOverride::ResetOverrides();
    // Puts the asset remembered by Awake into the current quality level and the graphics settings,
    // replacing the null that may have been set above.
    if (pipelineAsset_) {
        Zemble::QualitySettings::SetRenderPipelineAssetAt(Zemble::QualitySettings::GetQualityLevel(), pipelineAsset_.get());
        Zemble::GraphicsSettings::SetRenderPipelineAsset(pipelineAsset_.get());
    }
}

VeskRenderPipelineAsset* SRPEngine::GetPipelineAsset() { return VeskRenderPipelineAsset::Current(); }

void SRPEngine::ClearColor() { VeskRenderPipeline::ClearColor(); }

void SRPEngine::AddAsset(Zemble::Object* object, bool sceneBound) {
    if (!object) return;
    (sceneBound ? sceneAssets_ : assets_).insert(Zemble::Ref<Zemble::Object>(object));
}

// Only forgets the object, without unloading it. The caller does not say how it was added, so both
// sets are tried.
void SRPEngine::RemoveAsset(Zemble::Object* object) {
    if (!object) return;
    assets_.erase(Zemble::Ref<Zemble::Object>(object));
    sceneAssets_.erase(Zemble::Ref<Zemble::Object>(object));
}

void SRPEngine::UnloadSet(std::set<Zemble::Ref<Zemble::Object>>& set) {
    // Moved out first: an unload may come back here.
    std::set<Zemble::Ref<Zemble::Object>> taken;
    taken.swap(set);
    for (const auto& object : taken) {
        if (!object) continue;
        try {
            // Only an ArgumentException is absorbed; any other error leaves the loop, and the
            // remaining objects are then no longer in the set.
            Zemble::Resources::UnloadAsset(object.get());
        } catch (const Zemble::ArgumentException& e) {
            // A scene object was handed in: it stays, the others are still unloaded.
            Zemble::Debug::LogException(e);
        }
    }
}

void SRPEngine::OnPrepareChangeScene() { UnloadSet(sceneAssets_); }

void SRPEngine::UnloadAllAssets() {
    UnloadSet(assets_);
    UnloadSet(sceneAssets_);
}

Zemble::CoroutineHandle SRPEngine::ExecuteStartCoroutine(Zemble::Coroutine routine) {
    if (!instance_) return {};
    return instance_->StartCoroutine(std::move(routine));
}

void SRPEngine::ExecuteStopCoroutine(const Zemble::CoroutineHandle& handle) {
    if (instance_) instance_->StopCoroutine(handle);
}

void SRPEngine::ExecuteStopAllCoroutines() {
    if (instance_) instance_->StopAllCoroutines();
}

void SRPEngine::ResetStatics() {
    instance_ = nullptr;
    VeskRenderPipeline::SetEngineRunning(false);
    pipelineAsset_ = nullptr;
    // The references are dropped without unloading; call UnloadAllAssets before this if the assets
    // themselves should go.
    assets_.clear();
    sceneAssets_.clear();
}

} // namespace Vesk::Rendering::SRP
