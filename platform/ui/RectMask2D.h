#pragma once
// RectMask2D: clips the graphics below it to its rectangle (no stencil). Nested rectangle masks
// intersect; a graphic wholly outside is culled.
#include <vector>

#include "platform/engine/math/Rect.h"
#include "platform/ui/ClipperRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble {
class RectTransform;
}

namespace Zemble::UI {

class RectMask2D : public EventSystems::UIBehaviour, public IClipper, public ICanvasRaycastFilter {
    ZEMBLE_COMPONENT(RectMask2D, EventSystems::UIBehaviour)
public:
    ~RectMask2D() override;
    void AddClippable(IClippable* clippable);
    void RemoveClippable(IClippable* clippable);
    void PerformClipping() override;
    // Children are hit only inside the rectangle.
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) override;
    // The rectangle in its root canvas's space.
    Rect canvasRect() const;
    RectTransform* rectTransform() const;
    const std::vector<IClippable*>& clippables() const { return clippables_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    std::vector<IClippable*> clippables_;
};

// The rectangle of a transform's world corners in the space of `canvasTransform` (or world).
Rect RectInCanvasSpace(const RectTransform* rect, const Transform* canvasTransform);

} // namespace Zemble::UI
