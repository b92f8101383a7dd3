/*
 * Holds the project-wide pipeline asset and shader defines as static state, and tells
 * RenderPipelineManager when the asset is replaced or the settings are reset.
 */
#include "platform/engine/render/GraphicsSettings.h"

#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderPipelineAsset.h"
#include "platform/engine/render/RenderPipelineManager.h"

namespace Zemble {

RenderPipelineAsset* GraphicsSettings::renderPipelineAsset() { return asset_.get(); }

void GraphicsSettings::SetRenderPipelineAsset(RenderPipelineAsset* asset) {
    QualitySettings::Note("GraphicsSettings.renderPipelineAsset");
    // Setting the same asset again stops here, so the manager is not told and the active pipeline
    // stays.
    if (asset == asset_.get()) return;
    asset_ = Ref<RenderPipelineAsset>(asset);
    RenderPipelineManager::OnAssetChanged();
}

RenderPipelineAsset* GraphicsSettings::currentRenderPipeline() {
    RenderPipelineAsset* level = QualitySettings::renderPipeline();
    return level ? level : asset_.get();
}

void GraphicsSettings::SetShaderDefine(const std::string& define, bool on) {
    if (on) defines_.insert(define);
    else defines_.erase(define);
}

void GraphicsSettings::Reset() {
    asset_.Reset();
    lightsUseLinearIntensity_ = false;
    batching_ = false;
    defines_.clear();
    // Sent even when no asset was set, after the fields are back at their defaults.
    RenderPipelineManager::OnAssetChanged();
}

} // namespace Zemble
