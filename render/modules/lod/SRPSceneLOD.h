#pragma once
// The scene LOD component on a baked scene's root: builds a CPU- or GPU-driven culling object
// from the scene's LOD data, registers it with the LOD module and owns the streamed meshes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/modules/lod/ISceneLOD.h"
#include "render/modules/lod/SceneLODsData.h"
#include "render/modules/lod/SceneLodCulling.h"
#include "render/modules/lod/SceneLodMeshPool.h"

namespace Vesk::Rendering::SRP::LOD {

class SRPSceneLOD : public Zemble::ScriptBehaviour, public ISceneLOD {
    ZEMBLE_COMPONENT(SRPSceneLOD, Zemble::ScriptBehaviour)
public:
    // Makes the culling object of a rebuild (gpu: GPU-driven); without one the CPU-driven
    // culling object is made.
    using CullingFactory =
        std::function<std::unique_ptr<SceneLodCulling>(bool gpu, Zemble::GameObject* root, SceneLODsData* data, SceneLodMeshPool* pool)>;
    static inline CullingFactory cullingFactory;

    SRPSceneLOD();
    ~SRPSceneLOD() override;

    Zemble::Ref<Zemble::GameObject> lodCullingRoot;  // empty: this object
    Zemble::Ref<SceneLODsData> lodData;
    Zemble::Ref<SceneLODsData> activeData;
    bool isDirty = false;
    std::unique_ptr<SceneLodCulling> culling;
    bool usesGPUDriven = false;
    bool isAnalyzeOff = false;
    std::unique_ptr<SceneLodMeshPool> meshPool;
    std::shared_ptr<std::vector<int32_t>> lightmapOffsets;
    bool useEvalute = true;
    bool cullingEnabled = true;

    Zemble::GameObject* GetLodCullingRoot() const;
    void SetCullingEnabled(bool enabled);
    void SetDirty(bool rebuildNow) override;
    void SetAssetLoader(Modules::IAssetLoader* loader) override;
    bool IsUseGpuDrivenInSetting() const override { return usesGPUDriven; }
    bool IsOffInSetting() const override { return isAnalyzeOff; }

    // The engine light-map indices this component appended (for its destruction).
    const std::vector<int32_t>& appendedLightmaps() const { return appendedLightmaps_; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Rebuild();
    void DropCulling();
    void RegisterLightmaps();

    std::vector<int32_t> appendedLightmaps_;
};

} // namespace Vesk::Rendering::SRP::LOD
