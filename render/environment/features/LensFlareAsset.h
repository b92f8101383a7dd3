#pragma once
// A flare layout: the atlas, how the flare fades, and its elements.
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "render/environment/features/SpriteData.h"

namespace Vesk::Rendering::SRP {

// The atlas layout the blocks were cut from (kept for the editor).
enum class FlareTexModel { _1x1 = 0, _2x2 = 1, _4x4 = 2, _Mega = 3, _1L4S = 4, _1L2M8S = 5 };

// Loaded as the data type "LensFlareAsset" (registered by FeatureDataTypes).
class LensFlareAsset : public Zemble::ScriptableObject {
public:
    static constexpr const char* kAssetType = "LensFlareAsset";
    Zemble::Ref<Zemble::Texture2D> flareSprite;
    bool fadeWithScale = false;
    bool fadeWithAlpha = false;
    std::vector<SpriteData> spriteBlocks;
    FlareTexModel flareTexModel = FlareTexModel::_1x1;
};

} // namespace Vesk::Rendering::SRP
