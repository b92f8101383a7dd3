/*
 * Puts one of two assigned sprites on an image by the combined result, leaving things alone when
 * there is no image.
 */
#include "framework/ui/binding/UIVariableBindImageBool.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindImageBool, ZEMBLE_FIELD(on), ZEMBLE_FIELD(off))

namespace Takrel {

void UIVariableBindImageBool::OnValueChanged() {
    if (!widget) widget = Zemble::Ref<Zemble::UI::Image>(GetComponent<Zemble::UI::Image>());
    Zemble::UI::Image* target = widget.get();
    if (!target) return;
    target->SetSprite(GetResult() ? on.get() : off.get());
}

} // namespace Takrel
