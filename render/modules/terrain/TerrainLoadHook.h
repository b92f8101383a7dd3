#pragma once
// Fills the pipeline's calls into the terrain module: its start and stop, its draw in the
// draw pass and the scripts' DisposeAllTerrains. Runs once at application load.
namespace Vesk::Rendering::SRP::Terrain {

class TerrainLoadHook {
public:
    static void Run();
};

} // namespace Vesk::Rendering::SRP::Terrain
