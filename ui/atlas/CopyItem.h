#pragma once
// One region copy of the copy packer: from a source texture into the atlas.
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Rect.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

struct CopyItem {
    Zemble::Ref<Zemble::Texture> srcTexture;
    Zemble::Rect srcRect;
    Zemble::Rect dstRect;

    void Reset() { *this = CopyItem{}; }
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
