/*
 * Runs the terrain passes for the cameras that show terrain. Initialize registers the singleton
 * with Executers, whose frame steps reach the draw passes as BeginCamera and EndCamera, while Draw
 * is a separate entry that culls and then draws. The three sets hold plain pointers and delete
 * nothing, so whoever adds a pass or terrain must remove it before it dies.
 */
#include "render/modules/terrain/Terrains.h"

#include <vector>

#include "render/modules/terrain/SRPTerrain.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/ProcessStep.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/settings/TerrainSetting.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {
// Passes may leave the set while being called (a rebuild disposes renderers), so each call
// walks a copy and skips those already gone.
template <class Pass, class Call>
void ForEach(const std::unordered_set<Pass*>& set, Call&& call) {
    const std::vector<Pass*> copy(set.begin(), set.end());
    for (Pass* pass : copy)
        if (set.count(pass)) call(*pass);
}
} // namespace

Terrains& Terrains::Instance() {
    // The object is never deleted, so no destructor runs for it at program exit.
    static Terrains* instance = [] {
        auto* t = new Terrains();
        t->Initialize();
        return t;
    }();
    return *instance;
}

void Terrains::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    Executers::Instance().AddExecuter(this, true);
}

// Instance initialises only on its first access, so after a Dispose the module takes frame steps
// again only once Initialize is called explicitly.
void Terrains::Dispose() {
    if (!isInitialized) return;
    isInitialized = false;
    DisposeAllTerrains();
    Executers::Instance().RemoveExecuter(this);
}

void Terrains::DisposeAllTerrains() {
    // The loop walks a copy, so a terrain that calls RemoveTerrain from its Dispose does not
    // invalidate the iteration.
    const std::vector<SRPTerrain*> copy(terrains.begin(), terrains.end());
    for (SRPTerrain* terrain : copy) terrain->Dispose();
    terrains.clear();
}

bool Terrains::DrawsFor(const PipelineContext& context) { return context.isMainCamera || context.isSceneCamera || context.isCGCamera; }

void Terrains::Execute(ProcessStep step, PipelineContext& context) {
    if (!DrawsFor(context)) return;
    if (step == ProcessStep::CameraRenderBegin) ForEach(drawPasses, [&](ITerrainDrawPass& p) { p.BeginCamera(context); });
    if (step == ProcessStep::CamerRenderEnd) ForEach(drawPasses, [&](ITerrainDrawPass& p) { p.EndCamera(context); });
}

void Terrains::Draw(PipelineContext& context) {
    if (!DrawsFor(context)) return;
    if (context.terrainSetting && context.terrainSetting->isDirty) {
        // The first camera to draw uses the flag up for all draw passes; later cameras find it
        // clear unless the setting changes again.
        context.terrainSetting->isDirty = false;
        ForEach(drawPasses, [](ITerrainDrawPass& p) { p.MarkDirty(); });
    }
    Profilings::Begin("TerrainCulling", ProfilingLevel::Level3);
    // Culling runs over all its passes before any draw, and detail renderers draw before the layer
    // renderers.
    ForEach(cullingPasses, [&](ITerrainCullingPass& p) { p.Cull(context); });
    Profilings::End("TerrainCulling", ProfilingLevel::Level3);
    Profilings::Begin("TerrainDetailRenderer", ProfilingLevel::Level3);
    ForEach(drawPasses, [&](ITerrainDrawPass& p) {
        if (p.IsDetailRenderer()) p.Draw(context);
    });
    Profilings::End("TerrainDetailRenderer", ProfilingLevel::Level3);
    Profilings::Begin("TerrainLayerRenderer", ProfilingLevel::Level3);
    ForEach(drawPasses, [&](ITerrainDrawPass& p) {
        if (!p.IsDetailRenderer()) p.Draw(context);
    });
    Profilings::End("TerrainLayerRenderer", ProfilingLevel::Level3);
}

} // namespace Vesk::Rendering::SRP::Terrain
