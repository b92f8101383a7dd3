#pragma once
// GraphicRegistry: the enabled graphics of each canvas, for the ray casters. A graphic
// registers with its nearest enabled canvas when enabled and moves when its parent or
// canvas changes.
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace Zemble {
class Canvas;
}

namespace Zemble::UI {

class Graphic;

class GraphicRegistry {
public:
    static void RegisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    static void UnregisterGraphicForCanvas(Canvas* canvas, Graphic* graphic);
    // Removes the graphic from every canvas's list.
    static void Unregister(Graphic* graphic);
    static const std::vector<Graphic*>& GetGraphicsForCanvas(const Canvas* canvas);

private:
    // By the canvas's identity: a freed canvas's address may be given to a new one, which must
    // not see the old one's graphics.
    static std::unordered_map<Ref<Canvas>, std::vector<Graphic*>>& lists();
    static Ref<Canvas> Key(const Canvas* canvas);
};

} // namespace Zemble::UI
