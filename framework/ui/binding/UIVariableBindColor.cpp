#include "framework/ui/binding/UIVariableBindColor.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindColor, ZEMBLE_FIELD(enabledColor), ZEMBLE_FIELD(disabledColor))

namespace Takrel {

void UIVariableBindColor::OnValueChanged() {
    if (!widget) widget = Zemble::Ref<Zemble::UI::Graphic>(GetComponent<Zemble::UI::Graphic>());
    Zemble::UI::Graphic* target = widget.get();
    if (!target) return;
    target->SetColor(GetResult() ? enabledColor : disabledColor);
}

} // namespace Takrel
