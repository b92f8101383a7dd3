#pragma once
// Conversions between screen points and rectangle transforms. A null camera means a screen-space
// overlay canvas: world x and y are screen pixels there.
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    // The point on the rectangle's plane under a screen point; false (and the point left
    // alone) when the ray runs parallel to the plane or the plane is behind it.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    // The same point in the rectangle's local space (x and y).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint, const Camera* camera = nullptr);
    // With a pixel-perfect screen-space canvas, snapped to whole screen pixels; otherwise as given.
    static Vector2 PixelAdjustPoint(const Vector2& point, const Transform* elementTransform, const Canvas* canvas);
    static Rect PixelAdjustRect(const RectTransform* rectTransform, const Canvas* canvas);
};

} // namespace Zemble
