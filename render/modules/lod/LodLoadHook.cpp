/*
 * Fills the LOD entries of the pipeline's module table with calls into the LODs singleton, and
 * hands the module its default culling shader and the factory that SRPSceneLOD calls when it
 * rebuilds.
 */
#include "render/modules/lod/LodLoadHook.h"

#include "render/modules/lod/LODs.h"
#include "render/modules/lod/LodCullingKernels.h"
#include "render/modules/lod/SRPSceneLOD.h"
#include "render/modules/lod/SceneLODCullingCPU.h"
#include "render/modules/lod/SceneLODCullingGPU.h"
#include "render/modules/lod/SceneLODsData.h"
#include "render/pipeline/frame/PipelineModules.h"

namespace Vesk::Rendering::SRP::LOD {

void LodLoadHook::Run(PipelineModules& m) {
    m.LODs.initialize = [] { LODs::Instance().Initialize(); };
    m.LODs.dispose = [] { LODs::Instance().Dispose(); };
    LodCullingKernels::Register();
    SceneLODsData::RegisterType();
    // Settings that name no culling shader (those from bundles) use the reference kernel.
    if (!SceneLODCullingGPU::defaultCullingShader())
        SceneLODCullingGPU::SetDefaultCullingShader(Zemble::Object::Create<Zemble::ComputeShader>(
            std::string(LodCullingKernels::kShader), std::vector<std::string>{LodCullingKernels::kKernel}));
    // Set here so that a rebuild can make either kind. Root, data and pool are passed on as plain
    // pointers that the caller keeps owning, and the caller also owns the object it gets back.
    SRPSceneLOD::cullingFactory = [](bool gpu, Zemble::GameObject* root, SceneLODsData* data,
                                     SceneLodMeshPool* pool) -> std::unique_ptr<SceneLodCulling> {
        if (gpu) return std::make_unique<SceneLODCullingGPU>(root, data, pool);
        return std::make_unique<SceneLODCullingCPU>(root, data, pool);
    };
}

} // namespace Vesk::Rendering::SRP::LOD
