#pragma once
// One flare element: its area of the atlas, size, place along the light-to-centre line, colour.
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"

namespace Vesk::Rendering::SRP {

struct SpriteData {
    bool useLightColor = false;
    bool useRotation = false;
    int index = 0;
    Zemble::Rect block{0, 0, 1, 1};  // texture-coordinate units
    float scale = 1;
    float offset = 0;  // 0 at the light, -1 at the screen centre
    Zemble::Color color = Zemble::Color::white;
};

ZEMBLE_RECORD(SpriteData, ZEMBLE_MEMBER(useLightColor), ZEMBLE_MEMBER(useRotation), ZEMBLE_MEMBER(index), ZEMBLE_MEMBER(block),
              ZEMBLE_MEMBER(scale), ZEMBLE_MEMBER(offset), ZEMBLE_MEMBER(color))

} // namespace Vesk::Rendering::SRP
