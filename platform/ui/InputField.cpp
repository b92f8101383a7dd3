#include "platform/ui/InputField.h"

#include "platform/engine/base/Utf16.h"

namespace Zemble::UI {

void InputField::Append(char16_t c) {
    if (onValidateInput) c = onValidateInput(text, static_cast<int>(Utf16::Length(text)), c);
    if (c == 0) return;
    if (characterLimit > 0 && static_cast<int>(Utf16::Length(text)) >= characterLimit) return;
    text += Utf16::ToUtf8(std::u16string_view(&c, 1));
}

} // namespace Zemble::UI

ZEMBLE_REGISTER_COMPONENT(Zemble::UI::InputField, ZEMBLE_FIELD(text), ZEMBLE_FIELD(characterLimit))
