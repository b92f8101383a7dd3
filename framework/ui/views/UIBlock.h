#pragma once
// An invisible graphic that catches every pointer over its rect (a click blocker): no mesh, no
// texture, no material, and every point of the rect counts as a hit.
#include "platform/ui/Graphic.h"

namespace Takrel {

class UIBlock : public Zemble::UI::Graphic, public Zemble::UI::ICanvasRaycastFilter {
    ZEMBLE_COMPONENT(UIBlock, Zemble::UI::Graphic)
public:
    Zemble::Texture* mainTexture() const override { return nullptr; }
    Zemble::Material* materialForRendering() const override { return nullptr; }
    bool IsRaycastLocationValid(const Zemble::Vector2& screenPoint, const Zemble::Camera* eventCamera) override;

protected:
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;
};

} // namespace Takrel
