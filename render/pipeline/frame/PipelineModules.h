#pragma once
// The pipeline's calls up into the render modules and the game UI, which stand above it. They
// fill the table from their load hooks at start-up; an empty entry is skipped.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/core/Coroutine.h"
#include "render/pipeline/settings/AttributeFlag.h"

namespace Zemble {
class AssetBundle;
}

namespace Vesk::Rendering::SRP {

class IExecute;
class PipelineContext;

struct PipelineModules {
    struct Lifecycle {
        std::function<void()> initialize;
        std::function<void()> dispose;
    };
    using AttributeAsker = std::function<AttributeFlag(PipelineContext&)>;
    using ContextCall = std::function<void(PipelineContext&)>;
    using RoutineRunner = std::function<Zemble::CoroutineHandle(Zemble::Coroutine routine)>;
    using RoutineStopAll = std::function<void()>;
    // Registers a frame listener and answers its remover.
    using FrameListenerAdder = std::function<std::function<void()>(std::function<void()>)>;

    // The engine's start and stop, in its order between Features and AdaptivePerformances.
    Lifecycle Loaders, Effects, BoundsCullings, SceneObjBoundsCullings, SRPActors, GPUInstances, SRPScheduler, LODs,
        Terrains, Clusters;

    // The module scheduler: its per-frame tick, frame listeners and routine host.
    std::function<void()> schedulerTick;
    FrameListenerAdder addFrameListener;
    std::function<void(RoutineRunner, RoutineStopAll)> setRoutineHost;

    // Step 1 of the frame: the game UI's HUD refresh before any camera, and its disposal.
    IExecute* hudDraw = nullptr;

    // Step 6 of the frame and what it asks of each camera.
    IExecute* cullings = nullptr;
    AttributeAsker cullingsAttributeFlag;
    ContextCall generateHiZ;

    // The effect and actor modules' needs of each camera.
    AttributeAsker effectsAttributeFlag;
    AttributeAsker actorsAttributeFlag;

    // The module draws of the draw pass, after the opaques and the sky.
    ContextCall drawGPUInstances;
    ContextCall drawClusters;
    ContextCall drawTerrains;
    // The cluster module's share of the depth pre-draw.
    ContextCall drawClustersDepthMap;

    // What SRPManager forwards to the modules: the terrains, and the asset-bundle loader (made
    // from a load and a release delegate; false when the modules refuse it).
    std::function<void()> disposeAllTerrains;
    std::function<bool(std::function<void(const std::string&, bool)>, std::function<void(const std::string&)>)> createAssetBundleLoader;
    std::function<void(const std::string&, Zemble::AssetBundle*)> onAssetBundleLoaded;
    std::function<void(int32_t)> setIsABMode;
    std::function<void()> releaseAssetBundleLoader;

    // The environment's day-night state, by which the quality override picks its night shadow
    // settings (day without it).
    std::function<bool()> isNight;

    static PipelineModules& Get();
    static void Install(PipelineModules table);
    // An empty table.
    static void Reset();

    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
    static AttributeFlag Ask(const AttributeAsker& f, PipelineContext& context) {
        return f ? f(context) : AttributeFlag::None;
    }
};

} // namespace Vesk::Rendering::SRP
