#include "render/pipeline/SRPManager.h"

#include "render/pipeline/PipelineModules.h"

namespace Vesk::Rendering::SRP {

SRPManager& SRPManager::Instance() {
    static SRPManager* instance = new SRPManager();  // lives for the process, as the pipeline does
    return *instance;
}

void SRPManager::DisposeAllTerrains() { PipelineModules::Call(PipelineModules::Get().disposeAllTerrains); }

} // namespace Vesk::Rendering::SRP
