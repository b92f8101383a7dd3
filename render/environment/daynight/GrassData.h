#pragma once
// One grass group of the day-night cycle: its root, the renderers found under it, and the two
// grass colours by day and by night.
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Renderer.h"

namespace Vesk::Rendering::SimpleDayNight {

struct GrassData {
    Zemble::Ref<Zemble::GameObject> grass;
    std::vector<Zemble::Ref<Zemble::Renderer>> grassRenderers;  // filled when the cycle initialises
    Zemble::Color dayGrassColor1 = Zemble::Color::white;
    Zemble::Color dayGrassColor2 = Zemble::Color::white;
    Zemble::Color nightGrassColor1 = Zemble::Color::white;
    Zemble::Color nightGrassColor2 = Zemble::Color::white;
};

} // namespace Vesk::Rendering::SimpleDayNight
