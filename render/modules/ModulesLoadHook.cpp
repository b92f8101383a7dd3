/*
 * Fills the pipeline's table with small functions that forward to the render modules, so the
 * pipeline can drive them through the table alone. Most entries look up the module's instance when
 * they are called, not when Run stores them. The last group manages one asset-bundle loader, which
 * BundleLoader() and the Loaders registry own together: it is created once, fed with loaded
 * bundles, and released before another can be made.
 */
#include "render/modules/ModulesLoadHook.h"

#include <memory>

#include "render/modules/AssetABDelegateLoader.h"
#include "render/modules/BoundsCullings.h"
#include "render/modules/Effects.h"
#include "render/modules/GPUInstances.h"
#include "render/modules/Loaders.h"
#include "render/modules/SRPActors.h"
#include "render/modules/SRPScheduler.h"
#include "render/modules/SceneObjBoundsCullings.h"
#include "render/modules/culling/Cullings.h"
#include "render/pipeline/frame/PipelineModules.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
// The loader the scripts made through the pipeline manager; the registry shares it. Kept for
// the process, so that it does not call into the game while the process ends.
std::shared_ptr<AssetABDelegateLoader>& BundleLoader() {
    static auto* loader = new std::shared_ptr<AssetABDelegateLoader>();
    return *loader;
}
} // namespace

void ModulesLoadHook::Run(PipelineModules& m) {
    m.Loaders.initialize = [] { Loaders::Instance().Initialize(); };
    m.Loaders.dispose = [] { Loaders::Instance().Dispose(); };
    // The engine starts these in its fixed order, which is the order they run as steps.
    m.Effects.initialize = [] { Effects::Instance().Initialize(); };
    m.Effects.dispose = [] { Effects::Instance().Dispose(); };
    m.BoundsCullings.initialize = [] { BoundsCullings::Instance().Initialize(); };
    m.BoundsCullings.dispose = [] { BoundsCullings::Instance().Dispose(); };
    m.SceneObjBoundsCullings.initialize = [] { SceneObjBoundsCullings::Instance().Initialize(); };
    m.SceneObjBoundsCullings.dispose = [] { SceneObjBoundsCullings::Instance().Dispose(); };
    m.SRPActors.initialize = [] { SRPActors::Instance().Initialize(); };
    m.SRPActors.dispose = [] { SRPActors::Instance().Dispose(); };
    m.GPUInstances.initialize = [] { GPUInstances::Instance().Initialize(); };
    m.GPUInstances.dispose = [] { GPUInstances::Instance().Dispose(); };
    m.drawGPUInstances = [](PipelineContext& context) { GPUInstances::Instance().Draw(context); };
    m.effectsAttributeFlag = [](PipelineContext& context) { return Effects::Instance().GetAttributeFlag(context); };
    m.actorsAttributeFlag = [](PipelineContext& context) { return SRPActors::Instance().GetAttributeFlag(context); };
    m.SRPScheduler.initialize = [] { SRPScheduler::Instance().Initialize(); };
    m.SRPScheduler.dispose = [] { SRPScheduler::Instance().Dispose(); };
    m.schedulerTick = [] { SRPScheduler::Instance().Update(); };
    // Answers a function that removes the listener again. It holds the handle by value, so it can
    // be kept after this call returns.
    m.addFrameListener = [](std::function<void()> listener) -> std::function<void()> {
        SRPScheduler::ListenerHandle handle = SRPScheduler::Instance().AddFrameListener(std::move(listener));
        return [handle] { SRPScheduler::Instance().RemoveFrameListener(handle); };
    };
    // Goes to a static function, so setting the host does not itself ask for the scheduler's
    // instance.
    m.setRoutineHost = [](PipelineModules::RoutineRunner runner, PipelineModules::RoutineStopAll stopAll) {
        SRPScheduler::SetRoutineHost(std::move(runner), std::move(stopAll));
    };
    // Unlike the entries around it, this one stores an address: the instance is fetched now, while
    // Run executes, and the table keeps pointing to that object.
    m.cullings = &Culling::Cullings::Instance();
    m.cullingsAttributeFlag = [](PipelineContext& context) { return Culling::Cullings::Instance().GetAttributeFlag(context); };
    m.generateHiZ = [](PipelineContext& context) { Culling::Cullings::Instance().GenerateHiZ(context); };

    m.createAssetBundleLoader = [](std::function<void(const std::string&, bool)> load,
                                   std::function<void(const std::string&)> release) {
        // Refuses when either callback is empty or a loader already exists;
        // releaseAssetBundleLoader must run before a second one is accepted.
        if (!load || !release || BundleLoader()) return false;
        BundleLoader() = std::make_shared<AssetABDelegateLoader>(std::move(load), std::move(release));
        Loaders::Instance().SetAssetBundleLoader(BundleLoader());
        return true;
    };
    m.onAssetBundleLoaded = [](const std::string& bundleName, Zemble::AssetBundle* bundle) {
        // The copy of the shared pointer keeps the loader alive through the call, even if the
        // loader is released during it. Without a loader the bundle is ignored.
        if (auto loader = BundleLoader()) loader->OnAssetBundleLoaded(bundleName, bundle);
    };
    // Any non-zero mode means asset-bundle mode. The registry hands the current loader to its
    // listeners again on each call, even when the mode is unchanged.
    m.setIsABMode = [](int32_t mode) { Loaders::Instance().SetIsABMode(mode != 0); };
    m.releaseAssetBundleLoader = [] {
        // The slot is emptied first, so a bundle reported during Dispose no longer reaches this
        // loader. The local pointer keeps the object alive until the registry's listeners have
        // been told of the change.
        std::shared_ptr<AssetABDelegateLoader> loader = std::move(BundleLoader());
        BundleLoader().reset();
        if (!loader) return;
        loader->Dispose();
        // A disposed loader serves nothing: the modules go without one until a new one comes.
        if (Loaders::Instance().assetBundleLoader() == loader.get()) Loaders::Instance().SetAssetBundleLoader(nullptr);
    };
}

} // namespace Vesk::Rendering::SRP::Modules
