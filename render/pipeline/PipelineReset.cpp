/*
 * Puts process-wide pipeline state back to its starting point by calling the holders' own resets
 * in turn, so that what runs next does not inherit earlier instances, overrides or counts.
 */
#include "render/pipeline/PipelineReset.h"

#include "render/pipeline/AdaptivePerformances.h"
#include "render/pipeline/Cameras.h"
#include "render/pipeline/Executers.h"
#include "render/pipeline/Features.h"
#include "render/pipeline/MsaaControl.h"
#include "render/pipeline/PipelineFrameTimings.h"
#include "render/pipeline/PipelineModules.h"
#include "render/pipeline/PipelineQualityManager.h"
#include "render/pipeline/PipelineScalableBuffers.h"
#include "render/pipeline/Profilings.h"
#include "render/pipeline/QualitySettingOverride.h"
#include "render/pipeline/RenderBufferAction.h"
#include "render/pipeline/SRPEngine.h"
#include "render/pipeline/SystemInfos.h"

namespace Vesk::Rendering::SRP {

void PipelineReset::All() {
    // Goes first because its Dispose calls the listener remover it got from PipelineModules, which
    // is itself reset further down.
    AdaptivePerformances::ResetInstance();
    SRPEngine::ResetStatics();
    Executers::ResetInstance();
    Features::ResetInstance();
    PipelineModules::Reset();
    Cameras::Reset();
    MsaaControl::ResetAll();
    QualitySettingOverride::ResetOverrides();
    QualitySettingOverride::effectCullingOverrides.reset();
    QualitySettingOverride::actorCullingOverrides.reset();
    QualitySettingOverride::SetNightQuery(nullptr);
    PipelineQualityManager::Instance().Clear();
    Profilings::Reset();
    LuaMemProflier::Reset();
    PipelineSampler::ResetCreatedCount();
    // An empty source brings back the engine's unscaled frame time, with a GPU time of 0.
    PipelineFrameTimings::SetSource(nullptr);
    PipelineScalableBuffers::Reset();
    RenderBufferAction::SetEnabled(false);
    SystemInfos::Reset();
}

} // namespace Vesk::Rendering::SRP
