#include "ui/TextInputLimitChar.h"

#include "platform/engine/base/Utf16.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/InputField.h"

namespace {
using EndEdit = Zemble::UI::InputField::SubmitEvent::Action;
}

std::string TextInputLimitChar::Limit(const std::string& text, int maxCharacters) {
    std::u16string units = Zemble::Utf16::FromUtf8(text);
    // Weights in hundredths, so 9 x 0.65 stays exactly below 6.
    const int limit = maxCharacters * 100;
    int total = 0;
    size_t kept = 0;
    for (char16_t u : units) {
        int weight = u <= 0x7F ? 65 : 100;
        if (total + weight > limit) break;
        total += weight;
        ++kept;
    }
    if (kept == units.size()) return text;
    // A surrogate pair cut in half would leave an invalid character: drop the lone half.
    if (kept > 0 && units[kept - 1] >= 0xD800 && units[kept - 1] <= 0xDBFF) --kept;
    return Zemble::Utf16::ToUtf8(std::u16string_view(units).substr(0, kept));
}

void TextInputLimitChar::Awake() {
    field_ = GetComponent<Zemble::UI::InputField>();
    if (!field_) return;
    field_->characterLimit = 2 * maxCharacters;
    field_->onEndEdit.AddListener(EndEdit::FromMember(this, static_cast<void (TextInputLimitChar::*)(std::string)>(&TextInputLimitChar::OnEditEnd)));
}

void TextInputLimitChar::OnDestroy() {
    if (field_)
        field_->onEndEdit.RemoveListener(
            EndEdit::FromMember(this, static_cast<void (TextInputLimitChar::*)(std::string)>(&TextInputLimitChar::OnEditEnd)));
}

void TextInputLimitChar::OnEditEnd(std::string) { OnEditEnd(); }

void TextInputLimitChar::OnEditEnd() {
    if (!field_) return;
    std::string kept = Limit(field_->text, maxCharacters);
    if (kept != field_->text) field_->SetText(kept);
}

ZEMBLE_REGISTER_COMPONENT(TextInputLimitChar, ZEMBLE_FIELD(maxCharacters))
