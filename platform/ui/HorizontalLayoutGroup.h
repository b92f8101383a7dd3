#pragma once
// HorizontalLayoutGroup: children in a row, left to right.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Zemble::UI {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZEMBLE_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Zemble::UI
