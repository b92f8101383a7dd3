/*
 * Holds process-wide quality settings in static members, without locking. A change of level, or of
 * the current level's asset, tells RenderPipelineManager when the effective asset differs. The
 * setters from SetRenderPipeline to SetShadows note their name before they store, even for an
 * unchanged value, while SetQualityLevel and SetRenderPipelineAssetAt note nothing.
 */
#include "platform/engine/render/QualitySettings.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/render/RenderPipelineAsset.h"
#include "platform/engine/render/RenderPipelineManager.h"

namespace Zemble {

void QualitySettings::SetQualityLevel(int level) {
    if (level < 0) level = 0;
    if (level == level_) return;
    // Assets are compared rather than levels: going from level 0 to 1 while both have none
    // notifies nobody.
    RenderPipelineAsset* before = renderPipeline();
    level_ = level;
    if (renderPipeline() != before) RenderPipelineManager::OnAssetChanged();
}

RenderPipelineAsset* QualitySettings::GetRenderPipelineAssetAt(int level) {
    // A level past the end of the list simply has no asset, so null also covers levels never set.
    return level >= 0 && static_cast<std::size_t>(level) < perLevel_.size() ? perLevel_[static_cast<std::size_t>(level)].get() : nullptr;
}

void QualitySettings::SetRenderPipelineAssetAt(int level, RenderPipelineAsset* asset) {
    if (level < 0) return;
    // Levels in between get null entries: setting level 3 in an empty list makes four.
    if (static_cast<std::size_t>(level) >= perLevel_.size()) perLevel_.resize(static_cast<std::size_t>(level) + 1);
    // Compared before the store, since afterwards the entry would equal asset and the change could
    // not be seen.
    bool current = level == level_ && perLevel_[static_cast<std::size_t>(level)].get() != asset;
    perLevel_[static_cast<std::size_t>(level)] = Ref<RenderPipelineAsset>(asset);
    // Called after the store, so that reading renderPipeline() there gives the new asset.
    if (current) RenderPipelineManager::OnAssetChanged();
}

void QualitySettings::SetRenderPipeline(RenderPipelineAsset* asset) {
    Note("renderPipeline");
    SetRenderPipelineAssetAt(level_, asset);
}

void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode) {
    Note("anisotropicFiltering");
    anisotropicFiltering_ = mode;
}

void QualitySettings::SetBillboardsFaceCameraPosition(bool on) {
    Note("billboardsFaceCameraPosition");
    billboardsFaceCameraPosition_ = on;
}

void QualitySettings::SetSkinWeights(SkinWeights weights) {
    Note("skinWeights");
    skinWeights_ = weights;
}

void QualitySettings::SetVSyncCount(int count) {
    Note("vSyncCount");
    // A count of 7 is stored as 4, and -1 as 0.
    vSyncCount_ = std::clamp(count, 0, 4);
}

void QualitySettings::SetLodBias(float bias) {
    Note("lodBias");
    lodBias_ = bias;
}

void QualitySettings::SetMaximumLODLevel(int level) {
    Note("maximumLODLevel");
    maximumLODLevel_ = level < 0 ? 0 : level;
}

void QualitySettings::SetParticleRaycastBudget(int budget) {
    Note("particleRaycastBudget");
    particleRaycastBudget_ = budget < 0 ? 0 : budget;
}

void QualitySettings::SetMaxQueuedFrames(int frames) {
    Note("maxQueuedFrames");
    maxQueuedFrames_ = frames;
}

void QualitySettings::SetAsyncUploadTimeSlice(int milliseconds) {
    Note("asyncUploadTimeSlice");
    asyncUploadTimeSlice_ = std::clamp(milliseconds, 1, 33);
}

void QualitySettings::SetAsyncUploadBufferSize(int megabytes) {
    Note("asyncUploadBufferSize");
    asyncUploadBufferSize_ = std::clamp(megabytes, 2, 2047);
}

void QualitySettings::SetRealtimeReflectionProbes(bool on) {
    Note("realtimeReflectionProbes");
    realtimeReflectionProbes_ = on;
}

void QualitySettings::SetAntiAliasing(int samples) {
    // For example 5 samples become 4, 1 becomes 0 and 16 becomes 8.
    Note("antiAliasing");
    // The device takes 0 (off), 2, 4 or 8 samples; anything else rounds down to one of them.
    antiAliasing_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

void QualitySettings::SetShadows(ShadowQuality quality) {
    Note("shadows");
    shadows_ = quality;
}

// These values repeat the initialisers in the header, so a new default has to be changed in both
// places.
void QualitySettings::Reset() {
    level_ = 0;
    perLevel_.clear();
    antiAliasing_ = 0;
    pixelLightCount_ = 4;
    colorSpace_ = ColorSpace::Linear;
    anisotropicFiltering_ = AnisotropicFiltering::Enable;
    billboardsFaceCameraPosition_ = true;
    skinWeights_ = SkinWeights::FourBones;
    vSyncCount_ = 1;
    lodBias_ = 1.0f;
    maximumLODLevel_ = 0;
    particleRaycastBudget_ = 256;
    maxQueuedFrames_ = 2;
    asyncUploadTimeSlice_ = 2;
    asyncUploadBufferSize_ = 16;
    realtimeReflectionProbes_ = true;
    shadows_ = ShadowQuality::Disable;
    journal_.clear();
    journaling_ = false;
}

} // namespace Zemble
