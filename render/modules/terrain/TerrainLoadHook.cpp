/*
 * Registers the terrain data type and compute kernels, then fills the table with calls into
 * Terrains. Each entry fetches the instance only when it is invoked, so filling the table does not
 * itself start the terrain system.
 */
#include "render/modules/terrain/TerrainLoadHook.h"

#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainKernels.h"
#include "render/modules/terrain/Terrains.h"
#include "render/pipeline/frame/PipelineModules.h"

namespace Vesk::Rendering::SRP::Terrain {

void TerrainLoadHook::Run(PipelineModules& m) {
    SRPTerrainData::RegisterType();
    TerrainKernels::Register();
    m.Terrains.initialize = [] { Terrains::Instance().Initialize(); };
    m.Terrains.dispose = [] { Terrains::Instance().Dispose(); };
    m.drawTerrains = [](PipelineContext& context) { Terrains::Instance().Draw(context); };
    m.disposeAllTerrains = [] { Terrains::Instance().DisposeAllTerrains(); };
}

} // namespace Vesk::Rendering::SRP::Terrain
