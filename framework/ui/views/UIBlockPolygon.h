#pragma once
// A click blocker whose hit area is the polygon of the 2D polygon collider on the same object;
// pointers outside the polygon reach what lies behind.
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/ui/Graphic.h"

namespace Takrel {

class UIBlockPolygon : public Zemble::UI::Graphic, public Zemble::UI::ICanvasRaycastFilter {
    ZEMBLE_COMPONENT(UIBlockPolygon, Zemble::UI::Graphic)
public:
    Zemble::Texture* mainTexture() const override { return nullptr; }
    Zemble::Material* materialForRendering() const override { return nullptr; }
    bool IsRaycastLocationValid(const Zemble::Vector2& screenPoint, const Zemble::Camera* eventCamera) override;
    Zemble::PolygonCollider2D* Polygon();

    // Looked up once; a collider destroyed later reads as none and is looked up again.
    Zemble::Ref<Zemble::PolygonCollider2D> polygon;

protected:
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;
};

} // namespace Takrel
