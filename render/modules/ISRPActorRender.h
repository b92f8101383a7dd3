#pragma once
// What the actor module needs of an actor's render component, which stands above the render
// modules: its render list (an element may have no renderer) and the quality level of its
// materials. Found on the actor's object with GetComponent.
#include <cstdint>

namespace Zemble {
class Renderer;
}

namespace Vesk::Rendering::SRP::Modules {

class ISRPActorRender {
public:
    virtual ~ISRPActorRender() = default;
    // False while the component has no render list at all.
    virtual bool HasRenderList() const = 0;
    virtual int32_t RenderListCount() const = 0;
    // The renderer of one element (null when the element has none or it is gone).
    virtual Zemble::Renderer* RenderListRenderer(int32_t index) const = 0;
    virtual void SetSRPQualityLevel(int32_t level) = 0;
};

} // namespace Vesk::Rendering::SRP::Modules
