#pragma once
// What the canvas update queues rebuild: layout elements and graphics, at the steps of
// CanvasUpdate. An element leaves the queues when it is destroyed.
namespace Zemble {
class Transform;
}

namespace Zemble::UI {

enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4, MaxUpdateValue = 5 };

class ICanvasElement {
public:
    virtual ~ICanvasElement();
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // The element's transform (ordering the layout queue parents first).
    virtual Transform* GetTransform() const = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    virtual bool IsDestroyed() const = 0;
};

} // namespace Zemble::UI
