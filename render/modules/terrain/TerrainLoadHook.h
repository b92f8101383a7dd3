#pragma once
// Fills the pipeline's calls into the terrain module: its start and stop, its draw in the
// draw pass and the scripts' DisposeAllTerrains. Runs once at application load.
namespace Vesk::Rendering::SRP {
struct PipelineModules;
}

namespace Vesk::Rendering::SRP::Terrain {

class TerrainLoadHook {
public:
    // Writes its entries into the table start-up installs afterwards.
    static void Run(PipelineModules& table);
};

} // namespace Vesk::Rendering::SRP::Terrain
