/*
 * Spreads child rects around a circle; both layout passes run the same CalculateRadial, which
 * drops its driven properties and claims them again for the children it places.
 */
#include "framework/ui/views/RadialLayoutGroup.h"

#include <cmath>

ZEMBLE_REGISTER_COMPONENT(Takrel::RadialLayoutGroup, ZEMBLE_FIELD(distance), ZEMBLE_FIELD(minAngle), ZEMBLE_FIELD(maxAngle),
                          ZEMBLE_FIELD(startAngle))

namespace Takrel {

void RadialLayoutGroup::CalculateRadial() {
    tracker_.Clear();
    Zemble::Transform* own = transform();
    const int count = own->childCount();
    if (count == 0) return;
    // Divided by count, not count - 1, so a full circle does not put two children on one spot: 0
    // to 360 with four children gives 0, 90, 180 and 270.
    const float step = (maxAngle - minAngle) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        auto* child = dynamic_cast<Zemble::RectTransform*>(own->GetChild(i));
        // A skipped child still uses up its angle.
        if (!child) continue;
        const float radians = (step * static_cast<float>(i) + startAngle) * 3.14159265358979f / 180.0f;
        using P = Zemble::DrivenTransformProperties;
        tracker_.Add(this, child, P::AnchoredPosition | P::Anchors | P::Pivot);
        // Centred first, so the new anchors do not move the position set after them.
        child->SetAnchorMin({0.5f, 0.5f});
        child->SetAnchorMax({0.5f, 0.5f});
        child->SetPivot({0.5f, 0.5f});
        child->SetLocalPosition({distance * std::cos(radians), distance * std::sin(radians), 0.0f});
    }
}

} // namespace Takrel
