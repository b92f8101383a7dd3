/*
 * Turns the mode fields into a start angle and a step per child, then places child i at start plus
 * i steps on the circle. Enabling, the layout passes and SetInitAngle all run the same Arrange,
 * which also gathers the children's extent for the layout input.
 */
#include "ui/CircleLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/GameObject.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void CircleLayoutGroup::OnEnable() {
    LayoutGroup::OnEnable();
    Arrange();
}

void CircleLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Arrange();
}

void CircleLayoutGroup::Arrange() {
    tracker_.Clear();
    if (transform()->childCount() == 0) return;
    const std::vector<Zemble::RectTransform*>& children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;

    float s = initAngle * kDegToRad;
    float t = 0;
    if (mode == LayoutMode::Hypodispersion) {
        t = 6.2831855f / static_cast<float>(n);
    } else {
        const float S = sectorAngle * kDegToRad;
        float k = 0;
        if (keepRadLen) {
            // Arc length over radius is an angle in radians: keepRadLenVal 50 at radius 100 gives
            // steps of 0.5. A zero radius gives step 0 instead of a division by zero.
            k = radius != 0 ? keepRadLenVal / radius : 0.0f;
            if (sectorAlignCenter) {
                s += sectorClockwise ? S * 0.5f : -S * 0.5f;
                // Goes back half the row's span from the sector's middle: three children at k 0.5
                // stand at -0.5, 0 and +0.5 around it.
                if (n > 1) s += (sectorClockwise ? -1.0f : 1.0f) * static_cast<float>(n - 1) * 0.5f * k;
            }
        } else if (sectorAlignCenter) {
            // One free step remains at each end: 90 degrees and three children give offsets of
            // 22.5, 45 and 67.5 degrees.
            k = S / static_cast<float>(n + 1);
            s += sectorClockwise ? k : -k;
        } else if (n != 1) {
            // Here the children reach both edges: 90 degrees and three children give offsets of 0,
            // 45 and 90. A single child keeps k at 0 and sits at initAngle.
            k = S / static_cast<float>(n - 1);
        }
        t = sectorClockwise ? k : -k;
    }

    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    using P = Zemble::DrivenTransformProperties;
    for (int i = 0; i < n; ++i) {
        Zemble::RectTransform* child = children[static_cast<std::size_t>(i)];
        tracker_.Add(this, child, P::AnchoredPosition | P::Anchors | P::Pivot);
        // Read before the anchors change, since a stretched child's rect depends on them; the size
        // is written back below.
        const Zemble::Vector2 size = child->rect().size();
        child->SetPivot({0.5f, 0.5f});
        child->SetAnchorMin({0.5f, 0.5f});
        child->SetAnchorMax({0.5f, 0.5f});
        child->SetSizeWithCurrentAnchors(Zemble::RectTransform::Axis::Horizontal, size.x);
        child->SetSizeWithCurrentAnchors(Zemble::RectTransform::Axis::Vertical, size.y);
        const float a = s + static_cast<float>(i) * t;
        const float z = child->localPosition().z;
        child->SetLocalPosition({std::cos(a) * radius, std::sin(a) * radius, z});
        const Zemble::Vector3 p = child->localPosition();
        const Zemble::Vector3 scale = child->localScale();
        minX = std::min(minX, p.x - size.x * scale.x / 2);
        maxX = std::max(maxX, p.x + size.x * scale.x / 2);
        minY = std::min(minY, p.y - size.y * scale.y / 2);
        maxY = std::max(maxY, p.y + size.y * scale.y / 2);
    }
    SetLayoutInputForAxis(radius, std::fabs(maxX - minX), 0, 0);
    SetLayoutInputForAxis(radius, std::fabs(maxY - minY), 0, 1);
}

ZEMBLE_REGISTER_COMPONENT(CircleLayoutGroup, ZEMBLE_FIELD(mode), ZEMBLE_FIELD(radius), ZEMBLE_FIELD(initAngle), ZEMBLE_FIELD(keepRadLen),
                          ZEMBLE_FIELD(keepRadLenVal), ZEMBLE_FIELD(sectorAngle), ZEMBLE_FIELD(sectorAlignCenter),
                          ZEMBLE_FIELD(sectorClockwise))
