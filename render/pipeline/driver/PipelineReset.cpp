/*
 * Runs the reset of each pipeline part in one fixed sequence and holds no state of its own. The
 * engine's statics go before the registries and the module table, so the engine is already marked
 * as stopped when those are reset.
 */
#include "render/pipeline/driver/PipelineReset.h"

#include "render/pipeline/driver/AdaptivePerformances.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/driver/PipelineFrameTimings.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "render/pipeline/driver/PipelineScalableBuffers.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/frame/RenderBufferAction.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/frame/SystemInfos.h"

namespace Vesk::Rendering::SRP {

void PipelineReset::All() {
    AdaptivePerformances::ResetInstance();
    SRPEngine::ResetStatics();
    Executers::ResetInstance();
    Features::ResetInstance();
    PipelineModules::Reset();
    Cameras::Reset();
    MsaaControl::ResetAll();
    QualitySettingOverride::ResetOverrides();
    // ResetOverrides empties the two lists but leaves the optionals engaged; resetting them here
    // makes them absent again, as at process start.
    QualitySettingOverride::effectCullingOverrides.reset();
    QualitySettingOverride::actorCullingOverrides.reset();
    PipelineQualityManager::Instance().Clear();
    Profilings::Reset();
    LuaMemProflier::Reset();
    PipelineSampler::ResetCreatedCount();
    // A null source is an empty function: later captures read the engine's records, and the kept
    // count drops to zero.
    PipelineFrameTimings::SetSource(nullptr);
    PipelineScalableBuffers::Reset();
    RenderBufferAction::SetEnabled(false);
    SystemInfos::Reset();
}

} // namespace Vesk::Rendering::SRP
