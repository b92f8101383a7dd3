#pragma once
// GraphicRaycaster: finds the graphics of its canvas under a screen point. A graphic counts
// when it is a ray-cast target, drawn and not culled, its rectangle holds the point, and its
// Raycast agrees (filters on it and its parents, canvas groups that block). Graphics facing
// away are left out unless told otherwise. Overlay canvases cast without a camera.
#include <vector>

#include "platform/ui/BaseRaycaster.h"

namespace Zemble {
class Canvas;
}

namespace Zemble::UI {

class Graphic;

class GraphicRaycaster : public EventSystems::BaseRaycaster {
    ZEMBLE_COMPONENT(GraphicRaycaster, EventSystems::BaseRaycaster)
public:
    enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

    void Raycast(const EventSystems::PointerEventData& eventData, std::vector<EventSystems::RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    Canvas* canvas() const;

    bool ignoreReversedGraphics = true;
    // Other colliders are not cast against here; kept for scenes that set it.
    BlockingObjects blockingObjects = BlockingObjects::None;

private:
    std::vector<Graphic*> hits_;
};

} // namespace Zemble::UI
