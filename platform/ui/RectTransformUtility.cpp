/*
 * Converts between screen points and rectangles by casting a ray at the rectangle's plane. The
 * containment test and pixel snapping both build on ScreenPointToLocalPointInRectangle, which
 * builds on the world-space version, so a miss there travels up as false or as an unchanged point.
 * The camera passed in has to be the one the canvas draws with, or null for an overlay.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/math/Plane.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Zemble {

namespace {

// Overlay rays start in front of everything and run into the screen (+z).
constexpr float kOverlayRayStart = -1000.0f;
constexpr float kParallel = 1e-6f;

// Without a camera the ray runs straight along +z at the screen point's own x and y, matching
// WorldToScreenPoint, which then just drops z.
Ray ScreenRay(const Camera* camera, const Vector2& screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    return Ray(Vector3(screenPoint.x, screenPoint.y, kOverlayRayStart), Vector3::forward);
}

// Overlay and unscaled canvases need no camera; a camera canvas without its camera behaves
// like an overlay one.
const Camera* CanvasCamera(const Canvas* canvas) {
    if (!canvas || canvas->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->worldCamera();
}

} // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    Ray ray = ScreenRay(camera, screenPoint);
    // The plane passes through the pivot and turns with the rectangle, so tilted rectangles are
    // hit where they are seen.
    Plane plane(rect->rotation() * Vector3::back, rect->position());
    // Rotations leave rounding in the normal; a ray that close to the plane counts as parallel.
    if (std::fabs(Vector3::Dot(ray.direction, plane.normal)) < kParallel) return false;
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    // The hit goes to a temporary first, so localPoint keeps the caller's value on failure.
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // Both rect() and the local point have the pivot as origin, so they compare directly.
    Rect r = rect->rect();
    // Edges count as inside on both sides.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::PixelAdjustPoint(const Vector2& point, const Transform* elementTransform, const Canvas* canvas) {
    if (!elementTransform || !canvas || !canvas->pixelPerfect() || canvas->renderMode() == RenderMode::WorldSpace) return point;
    const Camera* camera = CanvasCamera(canvas);
    Vector3 world = elementTransform->TransformPoint(Vector3(point.x, point.y, 0.0f));
    Vector2 screen = WorldToScreenPoint(camera, world);
    // Snapping happens in screen space and is then carried back to local space. Halves round away
    // from zero: 10.5 becomes 11.
    screen = Vector2(std::round(screen.x), std::round(screen.y));
    auto* rect = dynamic_cast<const RectTransform*>(elementTransform);
    // The way back needs a rectangle's plane; a plain transform gets its point back unsnapped.
    if (!rect) return point;
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return point;
    return local;
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform* rectTransform, const Canvas* canvas) {
    if (!rectTransform) return Rect();
    Rect r = rectTransform->rect();
    if (!canvas || !canvas->pixelPerfect() || canvas->renderMode() == RenderMode::WorldSpace) return r;
    // Each corner snaps by itself, so the size may change as well as the position: edges at pixels
    // 10.4 and 20.6 land on 10 and 21, and a width of 10.2 becomes 11.
    Vector2 lo = PixelAdjustPoint(r.min(), rectTransform, canvas);
    Vector2 hi = PixelAdjustPoint(r.max(), rectTransform, canvas);
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace Zemble
