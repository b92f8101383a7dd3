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
    ICanvasElement() = default;
    // A copy is not queued, whatever the original is.
    ICanvasElement(const ICanvasElement&) {}
    ICanvasElement& operator=(const ICanvasElement&) { return *this; }
    virtual ~ICanvasElement();
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // The element's transform (ordering the layout queue parents first).
    virtual Transform* GetTransform() const = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
    virtual bool IsDestroyed() const = 0;

private:
    friend class CanvasUpdateRegistry;
    // The element's places in the registry's two queues, -1 when it waits in none: marking and
    // leaving take no search of the queues.
    int layoutSlot_ = -1;
    int graphicSlot_ = -1;
};

} // namespace Zemble::UI
