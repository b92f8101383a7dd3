#pragma once
// The LOD module: once per main or scene camera, lets every registered scene culling object
// update the visibility and meshes of its renderers. Main thread only.
#include <functional>
#include <vector>

#include "render/modules/IAssetLoader.h"
#include "render/modules/lod/ILODCulling.h"
#include "render/modules/lod/ISceneLOD.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/settings/LodSetting.h"

namespace Vesk::Rendering::SRP::LOD {

class LODs : public IExecute {
public:
    // Made and initialised on first use.
    static LODs& Instance();

    // Copies the settings asset's load setting into a loader that takes one (the asset-bundle
    // delegate loader); installed by the module that knows that loader type.
    using LoadSettingApplier = std::function<void(Modules::IAssetLoader&, const LoadSetting&)>;
    static inline LoadSettingApplier applyLoadSetting;

    bool isInitialized = false;
    std::vector<ISceneLOD*> sceneLODs;
    std::vector<ILODCulling*> cullings;
    Modules::IAssetLoader* assetLoader = nullptr;
    int loaderListener = 0;  // subscription with the module loaders

    void Initialize();
    void Dispose();

    void AddSceneLOD(ISceneLOD* sceneLOD);
    void RemoveSceneLOD(ISceneLOD* sceneLOD);
    void AddCulling(ILODCulling* culling);
    void RemoveCulling(ILODCulling* culling);
    // Null clears it; the loader is handed to every registered scene.
    void SetAssetLoader(Modules::IAssetLoader* loader);

    void Execute(ProcessStep step, PipelineContext& context) override;
};

} // namespace Vesk::Rendering::SRP::LOD
