/*
 * Keeps the registered scenes and culling objects and drives them at the start of each main or
 * scene camera's rendering. Asset loaders arrive through a subscription and are passed on to the
 * scenes, and nothing is culled until one is present. The lists hold plain pointers without owning
 * them, so an object must be removed before it is destroyed.
 */
#include "render/modules/lod/LODs.h"

#include <algorithm>

#include "render/modules/AssetABDelegateLoader.h"
#include "render/modules/Loaders.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/ProcessStep.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP::LOD {

namespace {
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

LODs& LODs::Instance() {
    // The lambda runs once, so after Dispose this returns the same object without initialising it
    // again; that takes an explicit Initialize call.
    static LODs* instance = [] {
        auto* l = new LODs();
        l->Initialize();
        return l;
    }();
    return *instance;
}

void LODs::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    Executers::Instance().AddExecuter(this, true);
    // An applier installed earlier is kept; this default ignores loaders of other types.
    if (!applyLoadSetting) {
        applyLoadSetting = [](Modules::IAssetLoader& loader, const LoadSetting& s) {
            if (auto* bundleLoader = dynamic_cast<Modules::AssetABDelegateLoader*>(&loader)) {
                bundleLoader->loadSetting.loadMeshPerFrame = s.loadMeshPerFrame;
                bundleLoader->loadSetting.asyncLoadThreadCount = s.asyncLoadThreadCount;
                bundleLoader->loadSetting.cacheTime = float(s.cacheTime);
            }
        };
    }
    // The loaders applied theirs before this module existed: take the current one now, and
    // every later one as it is applied.
    Modules::Loaders& loaders = Modules::Loaders::Instance();
    loaderListener = loaders.AddLoaderListener([this](Modules::IAssetLoader* loader) { SetAssetLoader(loader); });
    SetAssetLoader(loaders.CurrentLoader());
}

void LODs::Dispose() {
    if (!isInitialized) return;
    isInitialized = false;
    cullings.clear();
    sceneLODs.clear();
    Executers::Instance().RemoveExecuter(this);
    if (loaderListener) Modules::Loaders::Instance().RemoveLoaderListener(loaderListener);
    loaderListener = 0;
}

void LODs::AddSceneLOD(ISceneLOD* sceneLOD) {
    if (!sceneLOD) return;
    // Removing first keeps the entry unique: a second registration moves the scene to the end
    // instead of having it updated twice.
    RemoveSceneLOD(sceneLOD);
    sceneLODs.push_back(sceneLOD);
    if (assetLoader) sceneLOD->SetAssetLoader(assetLoader);
}

void LODs::RemoveSceneLOD(ISceneLOD* sceneLOD) { Erase(sceneLODs, sceneLOD); }

void LODs::AddCulling(ILODCulling* culling) {
    if (!culling) return;
    RemoveCulling(culling);
    cullings.push_back(culling);
}

void LODs::RemoveCulling(ILODCulling* culling) { Erase(cullings, culling); }

void LODs::SetAssetLoader(Modules::IAssetLoader* loader) {
    assetLoader = loader;
    if (loader && applyLoadSetting) {
        VeskRenderPipelineAsset* asset = SRPEngine::GetPipelineAsset();
        if (!asset) asset = SRPEngine::pipelineAsset();
        if (asset && asset->lodSetting) applyLoadSetting(*loader, asset->lodSetting->loadSetting);
    }
    // Walks a copy, because a scene may add or remove entries while it handles the loader, which
    // would invalidate iterators into the member list.
    for (ISceneLOD* s : std::vector<ISceneLOD*>(sceneLODs)) s->SetAssetLoader(loader);
}

void LODs::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CameraRenderBegin || !assetLoader) return;
    if (!context.isMainCamera && !context.isSceneCamera) return;
    LodSetting* setting = context.lodSetting.get();
    bool wasDirty = false;
    if (setting) {
        wasDirty = setting->isDirty;
        // Cleared before the rebuilds, so a change made during them stays flagged for the next
        // camera. The local copy carries the old state to the culling objects below.
        setting->isDirty = false;
        for (ISceneLOD* s : std::vector<ISceneLOD*>(sceneLODs)) {
            // Each scene is compared by the values it was built with, so one that registered late
            // or missed the dirty flag is still rebuilt.
            if (s->IsUseGpuDrivenInSetting() != setting->useGPUDriven || s->IsOffInSetting() != setting->analyze.off)
                s->SetDirty(true);
        }
    }
    // A rebuild above may have swapped culling objects; walk the list as it is now.
    const std::vector<ILODCulling*> current = cullings;
    if (wasDirty)
        for (ILODCulling* c : current) c->MarkDirty();
    for (ILODCulling* c : current)
        if (std::find(cullings.begin(), cullings.end(), c) != cullings.end()) c->Cull(context);
}

} // namespace Vesk::Rendering::SRP::LOD
