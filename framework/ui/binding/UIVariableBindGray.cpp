/*
 * Sets a grey-scale effect to one of two levels by the combined result, and does nothing while the
 * object has no such effect.
 */
#include "framework/ui/binding/UIVariableBindGray.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindGray, ZEMBLE_FIELD(enabledGray), ZEMBLE_FIELD(disabledGray))

namespace Takrel {

void UIVariableBindGray::OnValueChanged() {
    if (!widget) widget = Zemble::Ref<UIGrayscale>(GetComponent<UIGrayscale>());
    UIGrayscale* target = widget.get();
    if (!target) return;
    target->SetGrayScale(GetResult() ? enabledGray : disabledGray);
}

} // namespace Takrel
