#include "render/modules/lod/LodLoadHook.h"

#include "render/modules/lod/LODs.h"
#include "render/pipeline/PipelineModules.h"

namespace Vesk::Rendering::SRP::LOD {

void LodLoadHook::Run() {
    PipelineModules& m = PipelineModules::Get();
    m.LODs.initialize = [] { LODs::Instance().Initialize(); };
    m.LODs.dispose = [] { LODs::Instance().Dispose(); };
}

} // namespace Vesk::Rendering::SRP::LOD
