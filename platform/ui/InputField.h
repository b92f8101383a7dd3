#pragma once
// InputField: an editable text line; a validation callback may change or refuse each added
// character (character 0 refuses it).
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/base/NamedDelegate.h"

namespace Zemble::UI {

class InputField : public Behaviour {
    ZEMBLE_COMPONENT(InputField, Behaviour)
public:
    using OnValidateInput = NamedDelegate<struct OnValidateInputTag, char16_t(const std::string& text, int charIndex, char16_t addedChar)>;

    std::string text;
    int characterLimit = 0;
    OnValidateInput onValidateInput;

    // Appends one character through the validation callback.
    void Append(char16_t c);
};

} // namespace Zemble::UI
