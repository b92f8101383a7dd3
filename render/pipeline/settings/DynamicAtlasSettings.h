#pragma once
// The dynamic sprite atlases' settings asset the pipeline asset holds: per-frame budgets of the
// sprite packers and notifications, and one record per named atlas. Plain data; the atlases
// in ui/atlas read it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

// Grid a copied region is widened to (block-compressed copies need whole blocks).
enum class ESpritePackerAlignSize : int32_t { AS_None = 0, AS_4x4 = 4, AS_6x6 = 6, AS_8x8 = 8 };

// How pixels reach the atlas: drawn into a texture the atlas owns, or copied region by region
// into a texture the scripts hand in.
enum class ESpritePackerStrategyType : int32_t { GPUDraw = 0, GPUCopyTexture = 1 };

struct DynamicAtlasSetting {
    std::string name = "DynamicAtlas";
    int32_t width = 128;
    int32_t height = 128;
    int32_t padding = 2;
    ESpritePackerAlignSize alignSize = ESpritePackerAlignSize::AS_None;
    ESpritePackerStrategyType spritePackerType = ESpritePackerStrategyType::GPUDraw;
    bool isIncrementPackMode = false;
    bool isDeprecated = false;
};

class DynamicAtlasSettings : public Zemble::ScriptableObject {
public:
    Zemble::Ref<Zemble::Material> copyTextureMaterial;
    int32_t spritePackerBatchDrawCount = 32;
    int32_t spritePackerPredictRectCountPerTexture = 128;
    int32_t batchNotifySpritePackReceiverCount = 16;
    std::vector<DynamicAtlasSetting> atlasSettings;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
