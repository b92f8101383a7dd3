#pragma once
// What a flaring light tells its flare: the layout, its colour and whether it is a sun.
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "render/environment/features/LensFlareAsset.h"

namespace Vesk::Rendering::SRP {

struct FlareLightData {
    Zemble::Ref<LensFlareAsset> asset;
    Zemble::Color color = Zemble::Color::white;
    float Brightness = 1;
    bool directional = false;
    int ignoreLayers = 0;  // layers whose colliders hide the flare
};

ZEMBLE_RECORD(FlareLightData, ZEMBLE_MEMBER(asset), ZEMBLE_MEMBER(color), ZEMBLE_MEMBER(Brightness), ZEMBLE_MEMBER(directional),
              ZEMBLE_MEMBER(ignoreLayers))

} // namespace Vesk::Rendering::SRP
