/*
 * Finds the graphics of one canvas under a pointer and appends them to a result list, topmost
 * first. Raycast works in two passes: the first filters the canvas's registered graphics with
 * cheap tests before asking Graphic::Raycast, which walks up the parents; the second works out
 * distance and world position for the sorted hits. The camera from eventCamera decides whether the
 * pointer is treated as a ray or as a plain screen position.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>
#include <limits>

#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(GraphicRaycaster, (ComponentOptions().Requires<Canvas>()),
                               ZEMBLE_FIELD_NAMED("m_IgnoreReversedGraphics", ignoreReversedGraphics))

using EventSystems::PointerEventData;
using EventSystems::RaycastResult;

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

// None means that screen points are used as they are. That holds for overlay canvases and for
// camera canvases with no camera set; a world-space canvas falls back to the main camera.
Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    if (!c) return nullptr;
    if (c->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (c->renderMode() == RenderMode::ScreenSpaceCamera && !c->worldCamera()) return nullptr;
    return c->worldCamera() ? c->worldCamera() : Camera::main();
}

// Overlay canvases rank by their own order, here and in renderOrderPriority; the others take the
// base class's answer.
int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->renderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = canvas();
    if (c && c->renderMode() == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->renderOrder();
    return BaseRaycaster::renderOrderPriority();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    Canvas* c = canvas();
    if (!c) return;
    const std::vector<Graphic*>& graphics = GraphicRegistry::GetGraphicsForCanvas(c);
    if (graphics.empty()) return;
    Camera* camera = eventCamera();
    const Vector2& position = eventData.position;

    hits_.clear();
    for (Graphic* g : graphics) {
        if (!g->raycastTarget()) continue;
        // Not drawn yet, or without a renderer, so it has no place in the drawing order.
        if (g->depth() == -1) continue;
        CanvasRenderer* renderer = g->canvasRenderer();
        if (!renderer || renderer->cull()) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), position, camera)) continue;
        if (camera && camera->WorldToScreenPoint(g->transform()->position()).z > camera->farClipPlane) continue;
        if (g->Raycast(position, camera)) hits_.push_back(g);
    }
    // Highest depth first, as it is drawn last and lies on top; equal depths keep the registry's
    // order.
    std::stable_sort(hits_.begin(), hits_.end(), [](const Graphic* a, const Graphic* b) { return a->depth() > b->depth(); });

    // Raycast may have run script code; the hits are checked again before use.
    std::vector<Ref<Graphic>> hits(hits_.begin(), hits_.end());
    hits_.clear();
    for (const Ref<Graphic>& ref : hits) {
        Graphic* g = ref.get();
        if (!g) continue;
        Vector3 forward = g->transform()->forward();
        if (ignoreReversedGraphics) {
            Vector3 view = camera ? camera->transform()->forward() : Vector3::forward;
            // Facing away from the view, or exactly edge-on, where the product is 0.
            if (Vector3::Dot(view, forward) <= 0) continue;
        }
        float distance = 0.0f;
        Vector3 worldPosition;
        if (camera && c->renderMode() != RenderMode::ScreenSpaceOverlay) {
            Ray ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0));
            float facing = Vector3::Dot(forward, ray.direction);
            // The ray runs parallel to the graphic's plane and the division below would fail.
            if (facing == 0.0f) continue;
            // Ray against plane: with the origin at 0, the graphic at z 10 and both directions (0,
            // 0, 1), this is 10 / 1 = 10. A negative value lies behind the ray's origin.
            distance = Vector3::Dot(forward, g->transform()->position() - ray.origin) / facing;
            if (distance < 0) continue;
            worldPosition = ray.origin + ray.direction * distance;
        } else {
            worldPosition = Vector3(position.x, position.y, 0);
        }
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.module = this;
        r.distance = distance;
        r.screenPosition = position;
        // Counts what the list already held, so numbering runs on: after three earlier results the
        // next gets 3.
        r.index = static_cast<float>(resultAppendList.size());
        r.depth = g->depth();
        r.sortingOrder = c->sortingOrder();
        r.worldPosition = worldPosition;
        r.worldNormal = -forward;
        resultAppendList.push_back(r);
    }
}

} // namespace Zemble::UI
