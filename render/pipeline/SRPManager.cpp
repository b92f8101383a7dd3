#include "render/pipeline/SRPManager.h"

namespace Vesk::Rendering::SRP {

SRPManager& SRPManager::Instance() {
    static SRPManager* instance = new SRPManager();  // lives for the process, as the pipeline does
    return *instance;
}

} // namespace Vesk::Rendering::SRP
