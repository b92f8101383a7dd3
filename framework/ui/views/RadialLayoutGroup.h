#pragma once
// Places every child of the group on a circle of `distance` around the group's pivot: child i
// at startAngle + i * (maxAngle - minAngle) / count degrees.
#include "platform/ui/LayoutGroup.h"

namespace Takrel {

class RadialLayoutGroup : public Zemble::UI::LayoutGroup {
    ZEMBLE_COMPONENT(RadialLayoutGroup, Zemble::UI::LayoutGroup)
public:
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override { CalculateRadial(); }
    void SetLayoutVertical() override { CalculateRadial(); }

    float distance = 0.0f;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    float startAngle = 0.0f;

protected:
    void CalculateRadial();
};

} // namespace Takrel
