/*
 * Runs the base class's shared two-axis layout code with the vertical flag set to true, axis 0
 * being horizontal and axis 1 vertical.
 */
#include "platform/ui/VerticalLayoutGroup.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(VerticalLayoutGroup)

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }

void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

} // namespace Zemble::UI
