#pragma once
// The atlases' view of the pipeline asset: whether one is installed, and its dynamic atlas
// settings (null without an asset or without settings).
#include "render/pipeline/settings/DynamicAtlasSettings.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

inline bool HasPipelineAsset() { return SRPEngine::GetPipelineAsset() != nullptr; }

inline DynamicAtlasSettings* AtlasSettings() {
    VeskRenderPipelineAsset* asset = SRPEngine::GetPipelineAsset();
    return asset ? asset->dynamicAtlasSetting.get() : nullptr;
}

// A budget of the settings, or its default when no settings are installed.
template <class Field>
int AtlasBudget(Field field, int fallback) {
    DynamicAtlasSettings* settings = AtlasSettings();
    return settings ? settings->*field : fallback;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
