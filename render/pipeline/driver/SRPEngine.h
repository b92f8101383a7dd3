#pragma once
// Switches the pipeline's run-time machinery on and off: at application load it initialises
// the registries and render modules in a fixed order, marks itself running and makes the one
// persistent "SRPEngine" object, which ticks the module scheduler every frame and runs the
// modules' routines. It also keeps the assets the terrain loads, to unload them at a scene
// change or all at once, and can stop everything and reinstall the pipeline asset.
#include <set>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Vesk::Rendering::SRP {

class VeskRenderPipelineAsset;

class SRPEngine : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SRPEngine, Zemble::ScriptBehaviour)
public:
    static SRPEngine* Instance() { return instance_.get(); }
    static bool isEngineRunning();
    static VeskRenderPipelineAsset* pipelineAsset();

    // The application's load: StartUpEngine, then CreateInstance.
    static void OnApplicationLoad();
    static void StartUpEngine();
    static void CreateInstance();
    static void DisposeEngine();
    // The engine's current pipeline asset when it is ours (VeskRenderPipelineAsset::Current).
    static VeskRenderPipelineAsset* GetPipelineAsset();
    // Clears the camera target's colour and depth to black, at once (the pipeline's clear).
    static void ClearColor();

    static void AddAsset(Zemble::Object* object, bool sceneBound);
    static void RemoveAsset(Zemble::Object* object);
    static void OnPrepareChangeScene();
    static void UnloadAllAssets();
    static size_t assetCount() { return assets_.size(); }
    static size_t sceneAssetCount() { return sceneAssets_.size(); }

    // Routines run on the engine object; without it nothing runs and the handle is empty.
    static Zemble::CoroutineHandle ExecuteStartCoroutine(Zemble::Coroutine routine);
    static void ExecuteStopCoroutine(const Zemble::CoroutineHandle& handle);
    static void ExecuteStopAllCoroutines();

    // Stopped, no object, no asset and no assets kept (tests, restart).
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void UnloadSet(std::set<Zemble::Ref<Zemble::Object>>& set);

    static inline Zemble::Ref<SRPEngine> instance_;
    static inline Zemble::Ref<VeskRenderPipelineAsset> pipelineAsset_;
    static inline std::set<Zemble::Ref<Zemble::Object>> assets_;
    static inline std::set<Zemble::Ref<Zemble::Object>> sceneAssets_;
};

} // namespace Vesk::Rendering::SRP
