#pragma once
// VerticalLayoutGroup: children in a column, top to bottom.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Zemble::UI {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ZEMBLE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Zemble::UI
