#pragma once
// The terrain module: the enabled terrain components, every live layer and detail renderer,
// and the detail-culling passes. Runs for main, scene and cut-scene cameras only.
#include <unordered_set>

#include "render/modules/terrain/ITerrainDrawPass.h"
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP::Terrain {

class SRPTerrain;

class Terrains : public IExecute {
public:
    // Created and initialised on first access.
    static Terrains& Instance();

    bool isInitialized = false;
    std::unordered_set<SRPTerrain*> terrains;
    std::unordered_set<ITerrainDrawPass*> drawPasses;
    std::unordered_set<ITerrainCullingPass*> cullingPasses;

    void Initialize();
    void Dispose();
    void DisposeAllTerrains();
    void AddTerrain(SRPTerrain* terrain) { terrains.insert(terrain); }
    void RemoveTerrain(SRPTerrain* terrain) { terrains.erase(terrain); }
    void AddDrawPass(ITerrainDrawPass* pass) { drawPasses.insert(pass); }
    void RemoveDrawPass(ITerrainDrawPass* pass) { drawPasses.erase(pass); }
    void AddCullingPass(ITerrainCullingPass* pass) { cullingPasses.insert(pass); }
    void RemoveCullingPass(ITerrainCullingPass* pass) { cullingPasses.erase(pass); }

    void Execute(ProcessStep step, PipelineContext& context) override;
    void Draw(PipelineContext& context);

    // Main, scene and cut-scene cameras draw terrains; UI, loading and preview cameras do not.
    static bool DrawsFor(const PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP::Terrain
