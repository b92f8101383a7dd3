#include "platform/engine/render/QualitySettings.h"

#include <cstddef>

#include "platform/engine/render/RenderPipelineManager.h"

namespace Zemble {

void QualitySettings::SetQualityLevel(int level) {
    if (level < 0) level = 0;
    if (level == level_) return;
    RenderPipelineAsset* before = renderPipeline();
    level_ = level;
    if (renderPipeline() != before) RenderPipelineManager::OnAssetChanged();
}

RenderPipelineAsset* QualitySettings::GetRenderPipelineAssetAt(int level) {
    return level >= 0 && static_cast<std::size_t>(level) < perLevel_.size() ? perLevel_[static_cast<std::size_t>(level)] : nullptr;
}

void QualitySettings::SetRenderPipelineAssetAt(int level, RenderPipelineAsset* asset) {
    if (level < 0) return;
    if (static_cast<std::size_t>(level) >= perLevel_.size()) perLevel_.resize(static_cast<std::size_t>(level) + 1, nullptr);
    bool current = level == level_ && perLevel_[static_cast<std::size_t>(level)] != asset;
    perLevel_[static_cast<std::size_t>(level)] = asset;
    if (current) RenderPipelineManager::OnAssetChanged();
}

void QualitySettings::SetAntiAliasing(int samples) {
    // The device takes 0 (off), 2, 4 or 8 samples; anything else rounds down to one of them.
    antiAliasing_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

void QualitySettings::Reset() {
    level_ = 0;
    perLevel_.clear();
    antiAliasing_ = 0;
    pixelLightCount_ = 4;
    colorSpace_ = ColorSpace::Linear;
}

} // namespace Zemble
