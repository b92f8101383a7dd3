/*
 * Draws nothing and answers raycasts by testing the pointer against a 2D polygon collider, which
 * Polygon finds and keeps.
 */
#include "framework/ui/views/UIBlockPolygon.h"

#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/VertexHelper.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIBlockPolygon)

namespace Takrel {

Zemble::PolygonCollider2D* UIBlockPolygon::Polygon() {
    if (!polygon) polygon = GetComponent<Zemble::PolygonCollider2D>();
    return polygon.get();
}

bool UIBlockPolygon::IsRaycastLocationValid(const Zemble::Vector2& screenPoint, const Zemble::Camera* eventCamera) {
    Zemble::PolygonCollider2D* shape = Polygon();
    // Without a collider nothing is blocked.
    if (!shape) return false;
    // With no camera the screen point is used directly as the collider's coordinates; otherwise it
    // is first projected onto the rect's plane.
    if (!eventCamera) return shape->OverlapPoint(screenPoint);
    Zemble::Vector3 world;
    if (!Zemble::RectTransformUtility::ScreenPointToWorldPointInRectangle(rectTransform(), screenPoint, eventCamera, world)) return false;
    return shape->OverlapPoint({world.x, world.y});
}

void UIBlockPolygon::OnPopulateMesh(Zemble::VertexHelper& vh) { vh.Clear(); }

} // namespace Takrel
