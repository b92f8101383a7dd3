/*
 * Copies one quality record's stored values into the engine's global settings as they stand, with
 * no clamping or range check on the way.
 */
#include "render/materials/QualityLevel.h"

#include "platform/engine/render/GraphicsSettings.h"

// Every call repeats all the setters, since nothing here compares a value with the one already in
// force. The same pipeline pointer goes to both settings classes so that they agree; an unset
// reference hands null to both.
void QualityLevel::Apply() const {
    Zemble::QualitySettings::SetRenderPipeline(renderPipeline.get());
    Zemble::GraphicsSettings::SetRenderPipelineAsset(renderPipeline.get());
    Zemble::QualitySettings::SetAnisotropicFiltering(anisotropicFiltering);
    Zemble::QualitySettings::SetAntiAliasing(antiAliasing);
    Zemble::QualitySettings::SetBillboardsFaceCameraPosition(billboardsFaceCameraPosition);
    Zemble::QualitySettings::SetSkinWeights(blendWeights);
    Zemble::QualitySettings::SetVSyncCount(vSyncCount);
    Zemble::QualitySettings::SetLodBias(lodBias);
    Zemble::QualitySettings::SetMaximumLODLevel(maximumLODLevel);
    Zemble::QualitySettings::SetParticleRaycastBudget(particleRaycastBudget);
    Zemble::QualitySettings::SetMaxQueuedFrames(maxQueuedFrames);
    Zemble::QualitySettings::SetAsyncUploadBufferSize(asyncUploadBufferSize);
    Zemble::QualitySettings::SetAsyncUploadTimeSlice(asyncUploadTimeSlice);
    Zemble::QualitySettings::SetRealtimeReflectionProbes(realtimeReflectionProbes);
}
