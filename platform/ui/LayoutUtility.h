#pragma once
// LayoutUtility: what the layout elements of an object ask for, per axis. Among the enabled
// elements the highest layoutPriority wins; among equals the largest value; negative values
// (no opinion) are passed over. The preferred size is never below the minimum.
#include <functional>

namespace Zemble {
class RectTransform;
}

namespace Zemble::UI {

class ILayoutElement;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);
    // Minimum, preferred and flexible size along an axis in one look at the elements.
    static void GetLayoutSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    // The winning value of `property` (defaultValue when no element has an opinion); `source`
    // is the element it came from.
    static float GetLayoutProperty(const RectTransform* rect, const std::function<float(ILayoutElement*)>& property,
                                   float defaultValue, ILayoutElement** source = nullptr);
};

} // namespace Zemble::UI
