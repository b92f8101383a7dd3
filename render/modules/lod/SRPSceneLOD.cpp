/*
 * Ties one scene's LOD data to a culling object. OnEnable, SetDirty and a change of lodData seen
 * by Update mark the component dirty; Rebuild then drops the old culling object, reads the LOD
 * settings, makes a new one and adds it to LODs. The component owns the culling object and the
 * mesh pool, while LODs is handed plain pointers, so removal comes before disposal. Start appends
 * the scene's light maps to the engine's list and OnDestroy empties those slots.
 */
#include "render/modules/lod/SRPSceneLOD.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/render/LightmapSettings.h"
#include "render/modules/lod/LODs.h"
#include "render/modules/lod/SceneLODCullingCPU.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP::LOD {

ZEMBLE_REGISTER_COMPONENT(SRPSceneLOD, ZEMBLE_FIELD(lodCullingRoot), ZEMBLE_FIELD(lodData), ZEMBLE_FIELD(useEvalute))

namespace {
// The active quality level's asset, which the cameras run and LODs compares with; the start-up
// asset only while none is installed.
LodSetting* CurrentLodSetting() {
    VeskRenderPipelineAsset* asset = SRPEngine::GetPipelineAsset();
    if (!asset) asset = SRPEngine::pipelineAsset();
    return asset ? asset->lodSetting.get() : nullptr;
}
} // namespace

SRPSceneLOD::SRPSceneLOD()
    : meshPool(std::make_unique<SceneLodMeshPool>()), lightmapOffsets(std::make_shared<std::vector<int32_t>>()) {}

// Members are destroyed in reverse order of declaration, so meshPool is gone before the culling
// object is freed; work that needs the pool belongs in Dispose.
SRPSceneLOD::~SRPSceneLOD() {
    if (culling) {
        LODs::Instance().RemoveCulling(culling.get());
        culling->Dispose();
    }
    LODs::Instance().RemoveSceneLOD(this);
}

Zemble::GameObject* SRPSceneLOD::GetLodCullingRoot() const { return lodCullingRoot ? lodCullingRoot.get() : gameObject(); }

void SRPSceneLOD::SetCullingEnabled(bool enabled) {
    if (cullingEnabled == enabled) return;
    cullingEnabled = enabled;
    // Restore has to come before Rebuild, which disposes the culling object and with it the
    // renderer list that Restore walks.
    if (!enabled && culling) culling->Restore();
    isDirty = true;
    Rebuild();
}

void SRPSceneLOD::SetDirty(bool rebuildNow) {
    isDirty = true;
    if (rebuildNow) Rebuild();
}

void SRPSceneLOD::SetAssetLoader(Modules::IAssetLoader* loader) { meshPool->SetLoader(loader); }

void SRPSceneLOD::DropCulling() {
    if (!culling) return;
    LODs::Instance().RemoveCulling(culling.get());
    culling->Dispose();
    culling.reset();
}

void SRPSceneLOD::Rebuild() {
    if (!isDirty) return;
    // Cleared first, so the early returns below also count as done until something marks the
    // component dirty again.
    isDirty = false;
    DropCulling();
    if (!isActiveAndEnabled() || !cullingEnabled) return;
    activeData = lodData;
    if (LodSetting* setting = CurrentLodSetting()) {
        isAnalyzeOff = setting->analyze.off;
        usesGPUDriven = setting->useGPUDriven;
    } else {
        // A pipeline asset without LOD settings runs the settings' defaults: GPU-driven, on.
        isAnalyzeOff = false;
        usesGPUDriven = true;
    }
    // The two flags are set before this test, so the setting queries answer for the current asset
    // even when no culling object is made.
    if (!activeData || isAnalyzeOff || !Zemble::Application::isPlaying()) return;
    // While playing, the GPU path gets its levels through async read-back, so without that support
    // the CPU path is taken whatever the setting says.
    const bool gpu = usesGPUDriven && SystemInfos::SupportsAsyncGPUReadback();
    if (cullingFactory)
        culling = cullingFactory(gpu, GetLodCullingRoot(), activeData.get(), meshPool.get());
    else  // the CPU path serves until a GPU-driven culling object is installed
        culling = std::make_unique<SceneLODCullingCPU>(GetLodCullingRoot(), activeData.get(), meshPool.get());
    if (!culling) return;
    // Shared by pointer, so offsets that Start appends after this build still reach the culling
    // object.
    culling->lightmapOffsets = lightmapOffsets;
    LODs::Instance().AddCulling(culling.get());
}

void SRPSceneLOD::OnEnable() {
    cullingEnabled = true;
    isDirty = true;
    Rebuild();
    LODs::Instance().AddSceneLOD(this);
}

void SRPSceneLOD::Start() {
    if (Zemble::Application::isPlaying()) RegisterLightmaps();
}

void SRPSceneLOD::Update() {
    if (lodData.get() != activeData.get() || (lodData && !activeData)) isDirty = true;
    Rebuild();
    if (culling) culling->useEvaluate = useEvalute;
}

void SRPSceneLOD::OnDisable() {
    LODs::Instance().RemoveSceneLOD(this);
    cullingEnabled = true;
    isDirty = true;
    Rebuild();
}

void SRPSceneLOD::OnDestroy() {
    meshPool->ReleaseAll();
    // The maps this scene added go with it; the slots stay so others' indices keep their meaning.
    if (!appendedLightmaps_.empty()) {
        std::vector<Zemble::LightmapData> maps = Zemble::LightmapSettings::lightmaps();
        for (int32_t i : appendedLightmaps_)
            if (i >= 0 && size_t(i) < maps.size()) maps[size_t(i)].lightmapColor = nullptr;
        Zemble::LightmapSettings::SetLightmaps(std::move(maps));
    }
    appendedLightmaps_.clear();
}

// Each level's offset is the index of its first map. With 3 maps already listed and levels of 2
// and 4 textures, the offsets are 3 and 5 and the appended indices run from 3 to 8.
void SRPSceneLOD::RegisterLightmaps() {
    if (!lodData) return;
    std::vector<Zemble::LightmapData> maps = Zemble::LightmapSettings::lightmaps();
    int32_t n = int32_t(maps.size());
    for (const LightMapTexture& level : lodData->lightMapTextures) {
        lightmapOffsets->push_back(n);
        // A missing texture keeps its slot so the indices baked after it stay right.
        for (const auto& texture : level.lightmapColors) {
            Zemble::LightmapData data;
            data.lightmapColor = texture;
            maps.push_back(data);
            appendedLightmaps_.push_back(n);
            ++n;
        }
    }
    Zemble::LightmapSettings::SetLightmaps(std::move(maps));
}

} // namespace Vesk::Rendering::SRP::LOD
