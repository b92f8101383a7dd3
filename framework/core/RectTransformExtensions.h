#pragma once
// World-space centres of UI rectangles: the midpoint of the first and the third of the four
// world corners (bottom-left and top-right). The corners go into one array kept for all
// calls, so these allocate nothing; main thread only.
//
// Works with any rectangle transform that writes its four world corners, in the engine's
// order (bottom-left, top-left, top-right, bottom-right), through
// `void GetWorldCorners(Zemble::Vector3* fourCorners) const`.
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class RectTransformExtensions {
public:
    template <class RectTransform>
    static Zemble::Vector3 GetWorldCenter(const RectTransform& rectTransform) {
        rectTransform.GetWorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    template <class RectTransform>
    static float GetWorldCenterX(const RectTransform& rectTransform) {
        rectTransform.GetWorldCorners(corners);
        return (corners[0].x + corners[2].x) * 0.5f;
    }
    template <class RectTransform>
    static float GetWorldCenterY(const RectTransform& rectTransform) {
        rectTransform.GetWorldCorners(corners);
        return (corners[0].y + corners[2].y) * 0.5f;
    }
    template <class RectTransform>
    static float GetWorldCenterZ(const RectTransform& rectTransform) {
        rectTransform.GetWorldCorners(corners);
        return (corners[0].z + corners[2].z) * 0.5f;
    }

private:
    static inline Zemble::Vector3 corners[4];
};

} // namespace Takrel
